/*
 * Bakes small art sheets and tunes from start to finish and checks the files that come out. Each
 * BakeTest writes its sources into a scratch folder, runs Bake, and then reads the pages or the
 * manifest, or expects an error that names the file and line. The baked and cache folders last
 * through a test, so a second Bake there meets the results of the first. RecordingTest needs no
 * files and works on samples in memory.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bake/art.h"
#include "bake/recording.h"
#include "bake/sound.h"
#include "engine/core/strings.h"

namespace mirvo::bake {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;
using ::testing::ThrowsMessage;

class BakeTest : public ::testing::Test {
 protected:
  void Write(const std::string& file, const std::string& text) const {
    // Names such as "a/one" hold a folder, which must exist before the file is written.
    fs::create_directories((folder / file).parent_path());
    WriteFile(folder / file, text);
  }

  /// The body begins on line 2.
  void WriteSheet(const std::string& name, const std::string& body, const std::string& uses = "") const {
    Write("Art/" + name + ".svg", fmt::format("<svg data-scale='1' data-uses='{}'>\n{}</svg>", uses, body));
  }

  // The library, cache and output are built anew on each call, so two bakes in one test share only
  // what is on disk.
  void Bake() const {
    Output output(folder / "baked");
    SheetLibrary library({folder / "Art"});
    const Cache cache(folder / "cache");
    BakeArt(folder / "Art", library, cache, output);
    BakeSound(folder / "Audio", cache, output);
    output.Finish();
  }

  std::vector<fs::path> Pages() const { return FindFiles(folder / "baked", ".rgba"); }

  /// The top row of a page, as "rrggbbaa " a pixel.
  static std::string TopRow(const fs::path& page, int width) {
    std::string row;
    for (const unsigned char byte : ReadFile(page).substr(0, static_cast<std::size_t>(width) * 4)) {
      row += fmt::format("{:02x}", byte);
      // A pixel takes nine characters, eight digits and a space, so a length of 8, 17 or 26 means
      // that a pixel has just ended.
      if (row.size() % 9 == 8) row += ' ';
    }
    return std::string(Trim(row));
  }

  float ClipSeconds(const std::string& name) const {
    const std::string manifest = ReadFile(folder / "baked/manifest.tsv");
    // Splits the manifest from the clip's name onwards and reads the third word as seconds. A clip
    // that isn't there makes substr throw, which fails the test.
    return ParseNumber<float>(Words(std::string_view(manifest).substr(manifest.find("Audio/" + name)))[2]).value();
  }

  ScratchFolder folder;
};

TEST_F(BakeTest, ExtrudesEdgesAndBleedsColourIntoClearPixels) {
  WriteSheet("a/one", "<svg id='dot' viewBox='10 10 3 1'><rect x='10' y='10' width='1' height='1' fill='red'/></svg>");
  Bake();
  // Two margin pixels copy the red edge, then comes the red pixel itself. The clear pixel beside
  // it takes the red with zero alpha, and the next one stays all zero.
  EXPECT_EQ(TopRow(Pages().at(0), 5), "ff0000ff ff0000ff ff0000ff ff000000 00000000");
}

TEST_F(BakeTest, EachSheetMeansItsOwnIds) {
  WriteSheet("palette", "<defs><linearGradient id='paint'><stop stop-color='red'/></linearGradient></defs>");
  WriteSheet("a/kit", "<defs><rect id='tile' width='1' height='1' style='fill:url(#paint)'/></defs>");
  WriteSheet(
      "b/user",
      "<defs><linearGradient id='paint'><stop stop-color='blue'/></linearGradient></defs>"
      "<svg id='s' viewBox='0 0 2 1'><use href='#tile'/><rect x='1' width='1' height='1' fill='url(#paint)'/></svg>",
      "a/kit");
  Bake();
  // After two margin pixels, the tile is red from the palette's paint although b/user has a blue
  // paint of its own, which only its own rectangle takes.
  EXPECT_EQ(TopRow(Pages().at(0), 4), "ff0000ff ff0000ff ff0000ff 0000ffff");
}

TEST_F(BakeTest, RebakesOnlyWhatAChangeReachesAndRemovesWhatIsStale) {
  WriteSheet("palette", "<rect id='tile' width='1' height='1'/>");
  WriteSheet("a/plain", "<svg id='plain' viewBox='0 0 1 1'/>");
  WriteSheet("b/user", "<svg id='user' viewBox='0 0 1 1'><use href='#tile'/></svg>");
  Bake();
  const fs::file_time_type written = fs::last_write_time(Pages().at(0));

  // Only b/user draws the tile, so the page of a/plain must keep its write time.
  WriteSheet("palette", "<rect id='tile' width='1' height='1' fill='red'/>");
  Bake();
  // An old page left beside its new version would make three.
  ASSERT_THAT(Pages(), SizeIs(2));
  EXPECT_EQ(fs::last_write_time(Pages()[0]), written);
  EXPECT_EQ(TopRow(Pages()[1], 1), "ff0000ff");

  Cache(folder / "cache").Prune(0);
  EXPECT_TRUE(fs::is_empty(folder / "cache"));
}

TEST_F(BakeTest, AnAtlasTakesAsManyPagesAsItNeeds) {
  std::string body = "<svg id='tall' viewBox='0 0 8 2340'/>";
  for (int index = 0; index < 5; ++index) body += fmt::format("<svg id='s{}' viewBox='0 0 700 700'/>", index);
  WriteSheet("a/large", body);
  Bake();
  EXPECT_THAT(Pages(), SizeIs(3));
}

TEST_F(BakeTest, ArtErrorsNameTheSheetAndLine) {
  WriteSheet("a/first", "<svg id='taken' viewBox='0 0 1 1'/>");
  const std::pair<const char*, const char*> cases[] = {
      {"<svg id='s' viewBox='0 0 1 1' data-also='taken'/>", "bad.svg:2: \"taken\" is also at"},
      {"<g id='g'/>\n<g id='g'/>", "bad.svg:3: \"g\" is also at"},
      {"<svg id='s' viewBox='0 0 1 1'>\n<use href='#gone'/></svg>", "bad.svg:3: nothing is called \"#gone\""},
      {"<g id='g' fill='url(#gone)'/>\n<svg id='s' viewBox='0 0 1 1'><use href='#g'/></svg>", "bad.svg:2: nothing"},
      {"<svg id='s' viewBox='0 0 1'/>", "bad.svg:2: viewBox needs 4 numbers"},
      {"<svg id='s'/>", "bad.svg:2: a sprite needs a viewBox"},
      {"<svg id='s' viewBox='0 0 9 9' data-border='5'/>", "bad.svg:2: data-border"},
      {"\n<g></svg>", "bad.svg:3: "},
  };
  for (const auto& [body, message] : cases) {
    // Each case overwrites the same sheet, so no fault is carried into the next.
    WriteSheet("b/bad", body);
    EXPECT_THAT([&] { Bake(); }, ThrowsMessage<std::runtime_error>(HasSubstr(message))) << body;
  }
}

TEST_F(BakeTest, ALoopLastsExactlyAsWrittenAndAnEffectIsTrimmed) {
  Write("Audio/a.abc",
        "X:1\nT:tune\n%%bake loop\nM:2/4\nL:1/4\nQ:1/4=120\nK:C\nV:1\nC E | [Q:1/4=60] G z |]\nV:2\nC,2 | C, z |]\n\n"
        "X:2\nT:knock\nL:1/4\nQ:1/4=60\nK:C\n%%MIDI program 115\nz3 c/4 z3\n");
  Bake();
  // Two beats at 120 take 1 s and two at 60 take 2 s, which makes 3 s. The closing rest counts, or
  // the loop would come in early.
  EXPECT_EQ(ClipSeconds("tune"), 3);
  // As written it lasts 3 + 0.25 + 3 s; under a second is left once the rests are cut.
  EXPECT_THAT(ClipSeconds("knock"), ::testing::AllOf(::testing::Gt(0.05f), ::testing::Lt(1)));
}

TEST_F(BakeTest, SoundErrorsNameTheFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"T:a\nK:C\nC ? D", "a.abc:5: "},
      {"T:a\n%%bake loop\nM:2/4\nL:1/4\nK:C\nC D | C D E | C D |]", "a.abc:8: "},
      {"T:a\n%%bake gain loud\nK:C\nC", "a.abc:4: expected"},
      {"T:a\nK:C\nC\n\nD", "a.abc:7: this is outside any tune"},
      {"T:a\nK:C\nC\n\nX:2\nT:a\nK:C\nD", "a.abc:7: \"Audio/a\" is also at"},
      {"T:a\nK:C\nz", "a.abc:2: the tune is silent"},
  };
  for (const auto& [tune, message] : cases) {
    Write("Audio/a.abc", fmt::format("% Sounds.\nX:1\n{}\n", tune));
    EXPECT_THAT([&] { Bake(); }, ThrowsMessage<std::runtime_error>(HasSubstr(message))) << tune;
  }
}

TEST(RecordingTest, FoldsTheTailOntoTheStart) {
  const auto bytes = [](const std::vector<float>& samples) {
    return std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float));
  };
  Recording recording(bytes({1, 2, 3, 4, 10, 20, 30, 40, 100, 200}));
  recording.FoldIntoLoop(2.0 / Recording::kRate);
  // Samples go in pairs, so a loop of two frames keeps four values and the rest wraps round onto
  // them: 1 + 10 + 100 = 111, but 3 + 30 = 33.
  EXPECT_EQ(recording.Bytes(), bytes({111, 222, 33, 44}));
}

}  // namespace
}  // namespace mirvo::bake
