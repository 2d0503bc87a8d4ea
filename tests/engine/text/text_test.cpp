/*
 * Checks text from markup to pixels: reading tags, breaking and shrinking lines, drawing the
 * quads, and keeping glyph pictures in the atlas. Make spawns a label on a canvas of its own, and
 * Draw steps the engine one frame and returns what was drawn. Lines skips the component and asks
 * TextLayout directly.
 */
#include "engine/text/text.h"

#include <set>

#include "engine/assets/template.h"
#include "engine/core/per_run.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/markup.h"
#include "engine/text/utf8.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;

class TextTest : public EngineTest {
 protected:
  Ref<Text> Make(const std::string& attributes) {
    const std::string name = "Label" + std::to_string(++made_);
    WriteResource(name + ".xml", "<Canvas><Text " + attributes + "/></Canvas>");
    return Spawn(name, {})->GetInChildren<Text>();
  }

  // The result refers to the fixture's own list, which the next Draw passes to the engine again,
  // so read it before then.
  const DrawList& Draw() {
    engine->Step(kFrame, &list_);
    return list_;
  }

  static std::vector<std::string> Lines(const std::string& text, float width) {
    const TextLayout layout = TextLayout::Of(text, {.fontSize = 40, .wrap = true, .shrink = false}, {width, 0});
    const std::u32string codes = DecodeUtf8(text);
    std::vector<std::string> lines;
    for (std::size_t index = 0; index < codes.size(); ++index) {
      // A change in the pen's height marks a new line. This needs one letter per code point, line
      // breaks included, so the text passed in must hold no tags.
      if (index == 0 || layout.letters[index].pen.y != layout.letters[index - 1].pen.y) lines.emplace_back();
      lines.back() += EncodeUtf8(codes.substr(index, 1));
    }
    return lines;
  }

 private:
  int made_ = 0;
  DrawList list_;
};

TEST_F(TextTest, ReadsOnlyWellFormedTags) {
  const Ref<Text> text = Make("");
  // Unknown tags, unknown colours and unfinished tags stay as text. In the last case 0xE4 would
  // open a three-byte sequence, but "<" cannot continue it, so that byte alone is replaced and the
  // tag is still read.
  const std::pair<const char*, const char*> cases[] = {
      {"Add <color=#BA07B6>5</color> Moves", "Add 5 Moves"},
      {"<color=red>a<color=#00ff0080>b</color>c", "abc"},
      {"1 < 2 <b> <color=pink>x</color> <color=#12", "1 < 2 <b> <color=pink>x</color> <color=#12"},
      {"a\xff\xe4<color=red>b", "a\ufffd\ufffdb"},
  };
  for (const auto& [written, plain] : cases) {
    text->SetText(written);
    EXPECT_EQ(text->PlainText(), plain);
  }
  text->tags = false;
  text->SetText(cases[0].first);
  EXPECT_EQ(text->PlainText(), cases[0].first);

  const auto nested = ReadMarkup("<color=red>a<color=blue>b</color>c</color>d", true);
  EXPECT_EQ(nested[1].color, Color::FromRgb(0x0000ff));
  EXPECT_EQ(nested[2].color, Color::FromRgb(0xff0000));
  EXPECT_FALSE(nested[3].color);
  // The raw string holds a backslash and an n, which the attribute turns into a real line break.
  EXPECT_EQ(Make(R"(text="a\nb")")->GetText(), "a\nb");
}

TEST_F(TextTest, BreaksLines) {
  EXPECT_THAT(Lines("one two three", 150), ElementsAre("one two ", "three"));
  EXPECT_THAT(Lines("a\n\nb", 150), ElementsAre("a\n", "\n", "b"));
  EXPECT_THAT(Lines("a mmmmmm", 150), ElementsAre("a ", "mmmm", "mm"));
  // Four of these letters fit, as the second line shows, but the first stops at three: otherwise
  // the comma would start a line.
  EXPECT_THAT(Lines("你好世界，再见", 170), ElementsAre("你好世", "界，再见"));
  // A line takes at least one letter even if that letter is too wide, or breaking would never end.
  EXPECT_THAT(Lines("ab", 1), ElementsAre("a", "b"));
}

TEST_F(TextTest, KernsAndKeepsItsSizeInABoxOfItsPreferredSize) {
  const auto width = [](const char* text) { return TextLayout::Of(text, {}, {0, 0}).preferredSize.x; };
  EXPECT_LT(width("AV"), width("A") + width("V") - 0.5f);

  const Ref<Text> text = Make(R"(text="Équipe of jolly players, wrapped" wrap="true" outline="4" shadow="0,-4")");
  // Laying text out in exactly the size it asked for must not shrink it or add a line, even with
  // an outline and a shadow.
  const TextLayout& layout = text->LayoutIn(text->PreferredSize(300));
  EXPECT_EQ(layout.scale, 1);
  EXPECT_EQ(layout.lineCount, 2);
}

TEST_F(TextTest, ShrinksALittleSoonerThanBreakAWord) {
  const TextStyle style{.wrap = true};
  const float width = TextLayout::Of("Congratulations", style, {0, 0}).preferredSize.x;
  // At 0.8 of its width the word shrinks and stays whole; at 0.6 that would be too much shrinking,
  // so it breaks.
  EXPECT_EQ(TextLayout::Of("Congratulations", style, {width * 0.8f, 500}).lineCount, 1);
  EXPECT_EQ(TextLayout::Of("Congratulations", style, {width * 0.6f, 500}).lineCount, 2);
}

TEST_F(TextTest, NeverLeavesItsRectangle) {
  const Ref<Text> text = Make(R"(size="220,70" fontSize="60" outline="6" shadow="3,-4")");
  // A quad is up to two clear pixels larger than its glyph.
  const Rect allowed = Camera::WorldToScreen().Bounds(text->object->WorldBounds()).Grown(Vec2(2));
  for (const char* written : {"jÉ", "Quite a long caption for a button", "a\nb\ng", "你好世界你好世界你好世界"}) {
    // Counts through three horizontal and three vertical alignments, without and with wrapping.
    // Variant 14 gives 14 % 3 = 2, 14 / 3 % 3 = 1 and wrap on.
    for (int variant = 0; variant < 18; ++variant) {
      text->SetText(written);
      text->align = static_cast<TextAlign>(variant % 3);
      text->verticalAlign = static_cast<VerticalAlign>(variant / 3 % 3);
      text->wrap = variant >= 9;
      const DrawList& list = Draw();
      // Without this check an empty list would pass the loop below.
      ASSERT_FALSE(list.vertices.empty());
      for (const Vertex& vertex : list.vertices) ASSERT_TRUE(allowed.Contains(vertex.position)) << written << variant;
    }
  }
}

TEST_F(TextTest, DrawsShadowsThenOutlinesThenFillsAndFadesThemAll) {
  Make(R"(text="a&lt;color=#0000ff>b" color="#ff000080" outline="3" outlineColor="#00ff00" shadow="0,-4"
          shadowColor="#000000")");
  const DrawList& list = Draw();
  std::vector<int> colors;
  // A quad has four vertices, so this reads one colour per quad. The size is taken after the push,
  // so quads one to four, the shadows and outlines, expect alpha 0x20 and the two fills 0x80. The
  // tag's blue takes its alpha from the text colour.
  for (std::size_t index = 0; index < list.vertices.size(); index += 4) {
    const Vertex& vertex = list.vertices[index];
    colors.push_back(vertex.r << 16 | vertex.g << 8 | vertex.b);
    EXPECT_EQ(vertex.a, colors.size() > 4 ? 0x80 : 0x20);
  }
  EXPECT_THAT(colors, ElementsAre(0, 0, 0x00ff00, 0x00ff00, 0xff0000, 0x0000ff));
  EXPECT_EQ(list.batches.size(), 1u);
}

TEST_F(TextTest, APopUpRasterisesNothingNewButALastingScaleDoes) {
  const Ref<Text> text = Make(R"(text="Level 42" fontSize="60")");
  Texture& page = *Draw().batches.at(0).texture;
  const auto rasterises = [&](float scale) {
    page.dirtyRows = {0, 0};
    text->object->SetScale(scale);
    Draw();
    return page.dirtyRows[1] > 0;
  };
  // A scale seen for a single frame reuses the old glyphs. The loop ends on 0.3, so the next draw
  // at 0.3 is the second in a row and does rasterise. The jump to 2 does so at once.
  for (const float scale : {0.1f, 0.4f, 0.8f, 1.15f, 1.0f, 0.3f}) EXPECT_FALSE(rasterises(scale)) << scale;
  EXPECT_TRUE(rasterises(0.3f));
  EXPECT_TRUE(rasterises(2));
}

TEST_F(TextTest, TheAtlasReusesItsPagesButNeverOneThatThisFrameShows) {
  const auto find = [](int index) {
    return PerRun<GlyphAtlas>().Find(PerRun<Fonts>().Find(Font::Bold, U'一' + index), 220, 0);
  };
  // Each glyph is wanted in a frame of its own, so older pages are free for reuse and their number
  // stays at the usual one.
  std::set<Texture*> pages;
  for (int index = 0; index < 150; ++index) {
    RunFrames(1);
    pages.insert(find(index).texture);
  }
  EXPECT_EQ(pages.size(), GlyphAtlas::kUsualPages);

  std::vector<GlyphPicture> shown;
  // No frame passes in this loop, so the pictures handed out earlier are still shown and no later
  // one may overlap them on the same page.
  for (int index = 0; index < 150; ++index) {
    const GlyphPicture picture = find(index);
    for (const GlyphPicture& other : shown) {
      ASSERT_TRUE(other.texture != picture.texture || other.uv.Intersection(picture.uv).Empty());
    }
    shown.push_back(picture);
  }
}

}  // namespace
}  // namespace mirvo
