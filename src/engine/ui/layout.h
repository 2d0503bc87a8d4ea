// Rows, columns and grids under a canvas, and objects that take the size of what they hold. The engine brings every
// live one up to date after `LateUpdate`; code that needs the places sooner calls `UpdateLayout`.
#pragma once

#include <vector>

#include "engine/scene/margin.h"
#include "engine/scene/object.h"
#include "engine/text/text_style.h"

namespace mirvo {

MIRVO_ENUM(LayoutDirection, Horizontal, Vertical, Grid);
MIRVO_ENUM(FitAxes, Width, Height, Both);

struct LayoutRules {
  LayoutDirection direction = LayoutDirection::Horizontal;
  Vec2 spacing{0, 0};
  Margin padding;
  /// Where the children stand in the rectangle, and each within its row or column.
  TextAlign align = TextAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Center;
  /// Of a grid, whose cells are as large as its largest child; 0 is as many as fit.
  int columns = 0;

  bool operator==(const LayoutRules&) const = default;
};

/// Places the active children, left to right and top to bottom, by their sizes before scaling. It moves them only
/// when something has changed, so a child may be animated in between.
class LayoutGroup : public Component, public LayoutRules {
 public:
  /// The room that the children and the padding take. A child counts for nothing along an axis it stretches on.
  Vec2 PreferredSize() const;
  void Arrange();

  void Describe(Schema& schema) override;

 private:
  struct Item {
    Ref<Object> object;
    Rect rect;

    bool operator==(const Item&) const = default;
  };

  void Awake() override;
  std::vector<Item> Items() const;

  /// What the children were last placed for.
  std::vector<Item> placedItems_;
  LayoutRules placedRules_;
  Rect placedRect_;
};

/// Keeps its object out of the parent's `LayoutGroup`.
class IgnoreLayout final : public Component {};

/// Sizes its object, about the pivot, to the `LayoutGroup` or the `Text` on it.
class SizeFitter : public Component {
 public:
  FitAxes fit = FitAxes::Both;
  Vec2 minSize{0, 0};
  /// For a text whose width is fitted: it wraps or shrinks beyond this. 0 is no limit.
  float maxWidth = 0;

  void Fit();

  void Describe(Schema& schema) override;
  void Validate() const override;

 private:
  void Awake() override;
  Vec2 ContentSize() const;
};

/// Settles all live fitters and groups at or below `root`, inner ones first.
void UpdateLayout(const Object& root = Object::Top());

}  // namespace mirvo
