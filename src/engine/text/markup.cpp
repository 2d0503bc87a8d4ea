/*
 * Turns marked-up text into code points that carry the colour of the innermost open tag.
 * `ReadMarkup` eats the text from the front, trying an escape, then a tag, then a plain run, with
 * the open colours on a stack. `EscapeMarkup` prepares text that such a reading gives back
 * unchanged.
 */
#include "engine/text/markup.h"

#include "engine/core/strings.h"
#include "engine/text/utf8.h"

namespace mirvo {
namespace {

constexpr std::string_view kOpening = "<color=";
constexpr std::string_view kClosing = "</color>";
constexpr char kEscape = '\\';

bool IsEscaped(std::string_view text) {
  return text.size() > 1 && text[0] == kEscape && (text[1] == '<' || text[1] == kEscape);
}

constexpr std::pair<std::string_view, std::uint32_t> kNamedColors[] = {
    {"white", 0xffffff}, {"black", 0x000000},  {"red", 0xff0000},    {"green", 0x008000},
    {"blue", 0x0000ff},  {"yellow", 0xffff00}, {"orange", 0xffa500}, {"purple", 0x800080},
};

std::optional<Color> ParseColor(std::string_view text) {
  for (const auto& [name, rgb] : kNamedColors) {
    if (EqualsIgnoringCase(text, name)) return Color::FromRgb(rgb);
  }
  return Color::FromHex(text);
}

/// Takes a tag off the front of `text` and applies it to the colours that are open. Answers whether there was one.
bool TakeTag(std::string_view& text, std::vector<Color>& open) {
  // For a closing tag this is its own last character, so both kinds of tag are cut off at `end +
  // 1`.
  const std::size_t end = text.find('>');
  // With nothing open, a closing tag is left to the caller as letters.
  if (text.starts_with(kClosing) && !open.empty()) {
    open.pop_back();
  } else if (text.starts_with(kOpening) && end != std::string_view::npos) {
    const std::optional<Color> color = ParseColor(text.substr(kOpening.size(), end - kOpening.size()));
    // `text` is still untouched here, so a tag with an unknown colour is shown whole.
    if (!color) return false;
    open.push_back(*color);
  } else {
    return false;
  }
  text.remove_prefix(end + 1);
  return true;
}

}  // namespace

std::vector<MarkedLetter> ReadMarkup(std::string_view text, bool readTags) {
  std::vector<MarkedLetter> letters;
  std::vector<Color> open;
  while (!text.empty()) {
    const std::optional<Color> color = open.empty() ? std::nullopt : std::optional(open.back());
    if (readTags && IsEscaped(text)) {
      letters.push_back({static_cast<char32_t>(text[1]), color});
      text.remove_prefix(2);
      continue;
    }
    if (readTags && TakeTag(text, open)) continue;
    // Searching from 1 takes a "<" or backslash that began no tag or escape as a letter; from 0
    // the run would be empty and the loop endless. Both are ASCII, so a cut never splits a UTF-8
    // sequence.
    const std::string_view run = text.substr(0, readTags ? text.find_first_of("<\\", 1) : std::string_view::npos);
    for (const char32_t code : DecodeUtf8(run)) {
      letters.push_back({code, color});
    }
    text.remove_prefix(run.size());
  }
  return letters;
}

std::string EscapeMarkup(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char each : text) {
    if (each == '<' || each == kEscape) escaped += kEscape;
    escaped += each;
  }
  return escaped;
}

}  // namespace mirvo
