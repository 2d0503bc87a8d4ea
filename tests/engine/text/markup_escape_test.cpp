/*
 * Checks that a name passed through EscapeMarkup and set between colour tags is read back letter
 * for letter, tags and backslashes included.
 */
#include <gtest/gtest.h>

#include "engine/text/markup.h"
#include "engine/text/utf8.h"

namespace mirvo {
namespace {

std::string Plain(std::string_view text, bool readTags = true) {
  std::u32string codes;
  for (const MarkedLetter& letter : ReadMarkup(text, readTags)) codes += letter.code;
  return EncodeUtf8(codes);
}

TEST(MarkupEscapeTest, AnEscapedTextReadsLetterForLetterInsideTheGamesOwnTags) {
  const Color red = Color::FromRgb(0xF64736);
  for (const std::string name : {"<color=#00ff00>Zed</color>", "a\\b", "</color>x", "\\<color=red>", "<<", "plain"}) {
    const std::string sentence = "Kick <color=#F64736>" + EscapeMarkup(name) + "</color> out?";
    EXPECT_EQ(Plain(sentence), "Kick " + name + " out?") << name;
    const std::vector<MarkedLetter> letters = ReadMarkup(sentence, true);
    // "Kick " has five letters, so the name starts at index 5. If a tag inside the name took
    // effect, some of its letters would not be red.
    for (std::size_t i = 5; i < 5 + DecodeUtf8(name).size(); ++i) EXPECT_EQ(letters[i].color, red) << name;
    EXPECT_FALSE(letters.back().color) << name;
  }
  // Without tags read, a backslash is a letter like any other.
  EXPECT_EQ(Plain("a\\<b", /*readTags=*/false), "a\\<b");
  EXPECT_EQ(Plain("a\\b"), "a\\b") << "a backslash before anything else stays";
}

}  // namespace
}  // namespace mirvo
