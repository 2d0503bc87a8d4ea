#include "engine/text/text_layout.h"

#include <utf8proc.h>

#include <limits>

#include "engine/core/per_run.h"
#include "engine/text/fonts.h"
#include "engine/text/markup.h"

namespace mirvo {
namespace {

constexpr float kUnlimited = std::numeric_limits<float>::infinity();
/// Forgives rounding, so that a text fits a box of exactly its preferred size.
constexpr float kSlack = 0.01f;
/// A wrapped text shrinks by this factor at a time, since its lines break anew at each size.
constexpr float kShrinkStep = 0.95f;
constexpr float kSmallestStep = 0.1f;
/// A text shrinks this far to keep a word whole.
constexpr float kSmallestForWholeWords = 0.7f;

constexpr std::u32string_view kNeverStartsLine = U"，。、！？：；）】》」』”’…,.!?:;)%";
constexpr std::u32string_view kNeverEndsLine = U"（【《「『“‘(";

bool IsSpace(char32_t code) { return code == ' ' || code == '\t' || code == U'\u3000'; }
bool IsWide(char32_t code) { return utf8proc_charwidth(static_cast<utf8proc_int32_t>(code)) == 2; }

bool MayBreakBetween(char32_t before, char32_t after) {
  if (IsSpace(after)) return false;
  if (IsSpace(before)) return true;
  return (IsWide(before) || IsWide(after)) && kNeverEndsLine.find(before) == std::u32string_view::npos &&
         kNeverStartsLine.find(after) == std::u32string_view::npos;
}

/// A letter in the one endless line that the text would make without any breaks.
struct Letter : MarkedLetter {
  const Glyph* glyph;
  float x;
};

struct Line {
  std::size_t begin, end;
  /// From the pen of the first letter; `left` is below 0 when ink hangs out there.
  float left = 0, right = 0;

  float Width() const { return right - left; }
};

/// Works at the style's own size; shrinking is setting into a larger box and scaling the result.
class Typesetter {
 public:
  Typesetter(std::string_view text, const TextStyle& style);
  TextLayout Set(Vec2 box);

 private:
  void BreakLines(float boxWidth, bool insideWords = true);
  Line TakeLine(std::size_t begin, float width, bool insideWords) const;
  float Fit(Vec2 box);
  void Place(TextLayout& layout) const;

  float Width() const { return std::ranges::max(lines_, {}, &Line::Width).Width() + 2 * margin_.x; }
  float LineStep() const { return TextLayout::kLineHeight * style_.lineSpacing * style_.fontSize; }
  /// From the middle of the block, which lies halfway between the first line's capitals and the last baseline.
  float Baseline(std::size_t line) const {
    const float linesAboveMiddle = static_cast<float>(lines_.size() - 1) / 2 - static_cast<float>(line);
    return linesAboveMiddle * LineStep() - TextLayout::kCapHeight * style_.fontSize / 2;
  }
  float InkHeight() const;
  float FullHeight() const;

  const TextStyle& style_;
  /// The room for outline and shadow on each side.
  Vec2 margin_;
  std::vector<Letter> letters_;
  std::vector<Line> lines_;
};

Typesetter::Typesetter(std::string_view text, const TextStyle& style)
    : style_(style), margin_(Vec2{std::abs(style.shadow.x), std::abs(style.shadow.y)} + style.outline) {
  std::vector<MarkedLetter> marked = ReadMarkup(text, style.tags);
  marked.push_back({'\n'});
  float x = 0;
  for (const MarkedLetter& letter : marked) {
    const Glyph& glyph = PerRun<Fonts>().Find(style.font, letter.code);
    if (!letters_.empty()) x += Fonts::Kerning(*letters_.back().glyph, glyph) * style.fontSize;
    letters_.push_back({letter, &glyph, x});
    x += glyph.advance * style.fontSize;
  }
}

Line Typesetter::TakeLine(std::size_t begin, float width, bool insideWords) const {
  Line line{begin, begin};
  std::optional<Line> atLastBreak;
  while (letters_[line.end].code != '\n') {
    const Letter& letter = letters_[line.end];
    if (line.end > begin && MayBreakBetween(letters_[line.end - 1].code, letter.code)) atLastBreak = line;
    Line longer = line;
    ++longer.end;
    // The spaces at which a line breaks hang over its end.
    if (!IsSpace(letter.code) || width == kUnlimited) {
      const float pen = letter.x - letters_[begin].x;
      const Glyph& glyph = *letter.glyph;
      longer.left = std::min(line.left, pen + glyph.ink.min.x * style_.fontSize);
      longer.right = std::max(line.right, pen + std::max(glyph.advance, glyph.ink.max.x) * style_.fontSize);
      if (longer.Width() > width + kSlack && line.end > begin) {
        if (atLastBreak) return *atLastBreak;
        if (insideWords) return line;
      }
    }
    line = longer;
  }
  ++line.end;
  return line;
}

void Typesetter::BreakLines(float boxWidth, bool insideWords) {
  const float width = style_.wrap ? boxWidth - 2 * margin_.x : kUnlimited;
  lines_.clear();
  for (std::size_t begin = 0; begin < letters_.size(); begin = lines_.back().end) {
    lines_.push_back(TakeLine(begin, width, insideWords));
  }
}

/// The height of the lowest box, centred on the block, that holds all that is drawn.
float Typesetter::InkHeight() const {
  float reach = 0;
  for (std::size_t line = 0; line < lines_.size(); ++line) {
    for (std::size_t index = lines_[line].begin; index < lines_[line].end; ++index) {
      const Rect& ink = letters_[index].glyph->ink;
      reach = std::max({reach, Baseline(line) + ink.max.y * style_.fontSize + std::max(style_.shadow.y, 0.0f),
                        -(Baseline(line) + ink.min.y * style_.fontSize + std::min(style_.shadow.y, 0.0f))});
    }
  }
  return 2 * (reach + style_.outline);
}

float Typesetter::FullHeight() const {
  const float lines = static_cast<float>(lines_.size() - 1) * LineStep() + TextLayout::kLineHeight * style_.fontSize;
  return std::max(lines + 2 * margin_.y, InkHeight());
}

/// Answers the scale at which the text fits, and leaves the lines broken for it.
float Typesetter::Fit(Vec2 box) {
  const auto room = [&] {
    const float height = style_.verticalAlign == VerticalAlign::Center ? InkHeight() : FullHeight();
    return std::min((box.x + kSlack) / Width(), (box.y + kSlack) / height);
  };
  if (!style_.wrap) return std::min(1.0f, room());

  BreakLines(box.x, /*insideWords=*/false);
  const float forWholeWords = std::min(1.0f, (box.x + kSlack) / Width());
  for (float scale = forWholeWords >= kSmallestForWholeWords ? forWholeWords : 1;; scale *= kShrinkStep) {
    BreakLines((box.x + kSlack) / scale);
    const float fitting = std::min(scale, room());
    if (fitting >= scale * kShrinkStep || scale < kSmallestStep) return fitting;
  }
}

void Typesetter::Place(TextLayout& layout) const {
  const Vec2 point = AlignmentPoint(style_.align, style_.verticalAlign);
  const float middle = (0.5f - point.y) * FullHeight();
  layout.letters.reserve(letters_.size());
  for (std::size_t index = 0; index < lines_.size(); ++index) {
    const Line& line = lines_[index];
    const float start = margin_.x - line.left - point.x * (line.Width() + 2 * margin_.x) - letters_[line.begin].x;
    for (std::size_t at = line.begin; at < line.end; ++at) {
      const Vec2 pen{start + letters_[at].x, middle + Baseline(index)};
      layout.letters.push_back({letters_[at].glyph, pen * layout.scale, letters_[at].color});
    }
  }
}

TextLayout Typesetter::Set(Vec2 box) {
  box = {box.x > 0 ? box.x : kUnlimited, box.y > 0 ? box.y : kUnlimited};
  BreakLines(box.x);
  TextLayout layout{.preferredSize = {Width(), FullHeight()}};
  if (style_.shrink) layout.scale = Fit(box);
  layout.lineCount = static_cast<int>(lines_.size());
  Place(layout);
  return layout;
}

}  // namespace

TextLayout TextLayout::Of(std::string_view text, const TextStyle& style, Vec2 box) {
  return Typesetter(text, style).Set(box);
}

const TextLayout& CachedTextLayout::Get(std::string_view text, const TextStyle& style, Vec2 box) {
  if (!layout_ || box != box_ || style != style_ || text != text_) {
    layout_ = TextLayout::Of(text, style, box);
    text_ = text;
    style_ = style;
    box_ = box;
  }
  return *layout_;
}

}  // namespace mirvo
