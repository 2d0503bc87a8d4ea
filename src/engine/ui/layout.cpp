/*
 * Measures the children of rows, columns and grids, places them, and sizes objects to their
 * content. `UpdateLayout` drives a pass in two stages: fitters set sizes from the deepest object
 * upwards, then groups set positions. `CellsFor` computes the cells for both `PreferredSize` and
 * `Arrange`, so measuring and placing agree. Each group remembers what it last placed for and
 * skips the work while that is unchanged.
 */
#include "engine/ui/layout.h"

#include "engine/core/logger.h"
#include "engine/render/roster.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"

namespace mirvo {
namespace {

/// Differences of less than this many reference pixels come from rounding.
constexpr float kRounding = 0.01f;

// On a stretched axis the size follows the parent, so the child's own size there must not count
// towards a cell, nor its position be set.
bool Stretches(const Object& object, int axis) { return object.anchorMin[axis] != object.anchorMax[axis]; }

int Depth(const Object& object) {
  const Ref<Object> parent = object.Parent();
  return parent ? Depth(*parent) + 1 : 0;
}

/// The room that each child gets, from the top left corner of them all; y is 0 or less.
struct Cells {
  std::vector<Rect> rects;
  Vec2 size{0, 0};

  void Add(Vec2 topLeft, Vec2 cell) {
    rects.push_back({{topLeft.x, topLeft.y - cell.y}, {topLeft.x + cell.x, topLeft.y}});
    // Taken from the far edges of the cells, so the spacing after the last one does not count.
    size = {std::max(size.x, rects.back().max.x), std::max(size.y, -rects.back().min.y)};
  }
};

int ColumnCount(const LayoutRules& rules, float width, float cellWidth) {
  if (rules.columns > 0) return rules.columns;
  const float step = std::max(cellWidth + rules.spacing.x, 1.0f);
  // n cells have only n - 1 gaps, so one gap is added to the width: at 320 wide, cells of 100 with
  // spacing 10 give 330 / 110 = 3 columns, where 320 / 110 would give 2. A cell wider than the
  // room still gets one column.
  return std::max(1, static_cast<int>((width + rules.spacing.x + kRounding) / step));
}

template <class Items>
Cells CellsFor(const Items& items, const LayoutRules& rules, float width) {
  const auto sizeOf = [](const auto& item) {
    return item.rect.Size() * Vec2(!Stretches(*item.object, 0), !Stretches(*item.object, 1));
  };
  Vec2 largest{0, 0};
  for (const auto& item : items) largest = {std::max(largest.x, sizeOf(item).x), std::max(largest.y, sizeOf(item).y)};
  const int count = static_cast<int>(items.size());
  const bool row = rules.direction == LayoutDirection::Horizontal;
  const bool column = rules.direction == LayoutDirection::Vertical;
  // A row takes all items in one line, and a column wraps after each. An empty row has 0 columns,
  // but then the loop that divides by it does not run.
  const int columns = row ? count : column ? 1 : ColumnCount(rules, width, largest.x);

  Cells cells;
  Vec2 next{0, 0};
  for (int index = 0; index < count; ++index) {
    const Vec2 cell{row ? sizeOf(items[index]).x : largest.x, column ? sizeOf(items[index]).y : largest.y};
    cells.Add(next, cell);
    next.x += cell.x + rules.spacing.x;
    if ((index + 1) % columns == 0) next = {0, next.y - cell.y - rules.spacing.y};
  }
  return cells;
}

}  // namespace

MIRVO_COMPONENT(LayoutGroup);
MIRVO_COMPONENT(IgnoreLayout);
MIRVO_COMPONENT(SizeFitter);

void LayoutGroup::Describe(Schema& schema) { MIRVO_FIELDS(direction, spacing, padding, align, verticalAlign, columns); }
void LayoutGroup::Awake() { Roster<LayoutGroup>::Add(*this); }

std::vector<LayoutGroup::Item> LayoutGroup::Items() const {
  const Rect own = object->LocalRect();
  std::vector<Item> items;
  items.reserve(object->ChildCount());
  for (const auto& child : object->ChildrenView()) {
    if (child->IsActive() && !child->Get<IgnoreLayout>()) items.push_back({child.get(), child->RectIn(own)});
  }
  return items;
}

Vec2 LayoutGroup::PreferredSize() const {
  // A grid without a set column count wraps by the width the object has now, so its height is
  // right only once that width is settled.
  return CellsFor(Items(), *this, padding.Inside(object->LocalRect()).Size().x).size + padding.Size();
}

void LayoutGroup::Arrange() {
  std::vector<Item> items = Items();
  const Rect rect = object->LocalRect();
  if (items == placedItems_ && rect == placedRect_ && placedRules_ == *this) return;

  const Rect area = padding.Inside(rect);
  const Cells cells = CellsFor(items, *this, area.Size().x);
  const Vec2 point = AlignmentPoint(align, verticalAlign);
  // Lays the same relative point of the cells on that of the area: for the point (0.5, 0.5) at (0,
  // 0) and cells of 300 by 100, the corner is (-150, 50).
  const Vec2 topLeft = area.At(point) + (Vec2{0, 1} - point) * cells.size;
  const Vec2 pointInCell = direction == LayoutDirection::Grid ? Vec2{0.5f, 0.5f} : point;
  for (std::size_t index = 0; index < items.size(); ++index) {
    Object& child = *items[index].object;
    const Vec2 position = topLeft + cells.rects[index].At(pointInCell) - items[index].rect.At(pointInCell);
    for (int axis = 0; axis < Vec2::length(); ++axis) {
      if (!Stretches(child, axis)) child.anchoredPosition[axis] = position[axis] - child.AnchorIn(rect)[axis];
    }
  }
  placedItems_ = std::move(items);
  placedRules_ = *this;  // NOLINT(cppcoreguidelines-slicing): the rules it was laid out by, to tell a change
  placedRect_ = rect;
}

void SizeFitter::Describe(Schema& schema) { MIRVO_FIELDS(fit, minSize, maxWidth); }
void SizeFitter::Awake() { Roster<SizeFitter>::Add(*this); }

void SizeFitter::Validate() const {
  if (!object->Get<LayoutGroup>() && !object->Get<Text>()) {
    throw std::invalid_argument("A SizeFitter needs a LayoutGroup or a Text on its object");
  }
}

Vec2 SizeFitter::ContentSize() const {
  if (const Ref<LayoutGroup> group = object->Get<LayoutGroup>()) return group->PreferredSize();
  // When only the height is fitted, the text wraps at the width the object already has.
  const float limit = fit == FitAxes::Height ? object->Size().x : maxWidth;
  const Vec2 size = object->Get<Text>()->PreferredSize(limit);
  return {limit > 0 ? std::min(size.x, limit) : size.x, size.y};
}

void SizeFitter::Fit() {
  const Vec2 content = ContentSize();
  Vec2 size = object->Size();
  if (fit != FitAxes::Height) size.x = std::max(content.x, minSize.x);
  if (fit != FitAxes::Width) size.y = std::max(content.y, minSize.y);
  if (Distance(size, object->Size()) > kRounding) object->SetSize(size);
}

void UpdateLayout(const Object& root) {
  const auto concerned = [&root](const Component& each) {
    // Nothing above `root` is touched, so a group around it does not yet respond to a new size of
    // `root`.
    return &root == &Object::Top() || each.object == &root || each.object->IsInside(root);
  };
  std::vector<std::pair<int, SizeFitter*>> fitters;
  Roster<SizeFitter>::ForEach([&](SizeFitter& fitter) {
    if (concerned(fitter)) fitters.emplace_back(Depth(*fitter.object), &fitter);
  });
  // Deepest first, because an outer group measures its children by the sizes that the inner
  // fitters have just set.
  std::ranges::sort(fitters, std::greater{}, [](const auto& each) { return each.first; });
  for (const auto& each : fitters) Guarded([&] { each.second->Fit(); });

  // Placing changes no sizes, so the groups may come in any order.
  Roster<LayoutGroup>::ForEach([&](LayoutGroup& group) {
    if (concerned(group)) group.Arrange();
  });
}

}  // namespace mirvo
