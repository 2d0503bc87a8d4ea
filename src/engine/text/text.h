// A text in its object's rectangle. Along an axis on which the rectangle has no size, the text is aligned on the
// object's origin and takes the room it needs. It is set only when it is drawn or measured, and again only after a
// change, so the fields of `TextStyle` may be assigned freely.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/graphic.h"
#include "engine/text/text_layout.h"

namespace mirvo {

/// A text field in which a template may write a line break as `\n`.
struct MultilineString : std::string {
  using std::string::operator=;
};
void ParseField(std::string_view text, MultilineString& value);

class Text : public Graphic, public TextStyle {
 public:
  /// `color` fills the letters; its alpha fades the outline and the shadow too.
  Color outlineColor{0, 0, 0, 1};
  /// Without one, the shadow has the outline's colour.
  std::optional<Color> shadowColor;

  void SetText(std::string_view text) { text_ = text; }
  void SetText(int number) { text_ = std::to_string(number); }
  /// Shows what a player wrote for others as it stands: tags in it are letters like any other.
  void SetWrittenText(std::string_view text) {
    tags = false;
    text_ = text;
  }
  const std::string& GetText() const { return text_; }
  /// What a reader sees: the text without its tags.
  std::string PlainText() const;

  /// The room the text takes unshrunk, in reference pixels. With `wrap`, its lines are at most `maxWidth` wide;
  /// 0 is no limit.
  Vec2 PreferredSize(float maxWidth = 0) { return measured_.Get(text_, *this, {maxWidth, 0}).preferredSize; }
  /// The text as it is set in a rectangle of that many reference pixels.
  const TextLayout& LayoutIn(Vec2 size) { return drawn_.Get(text_, *this, size); }

  void Draw(Painter& painter) override;
  void Describe(Schema& schema) override;

 private:
  /// The screen pixels in a reference pixel that the glyphs' pictures are made for.
  float PictureScale(float screenScale);

  MultilineString text_;
  std::optional<float> lastScreenScale_;
  CachedTextLayout drawn_;
  CachedTextLayout measured_;
};

}  // namespace mirvo
