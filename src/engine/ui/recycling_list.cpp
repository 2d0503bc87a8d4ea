/*
 * Shows a long list with few row objects by moving and refilling them as the offset changes.
 * `PlaceRows` does the work, on each `LateUpdate` and in `Refill`: it fits the content to the item
 * count, makes the rows that are lacking, and fills only those whose item differs from the one
 * noted in `shownItems_`. Clearing that list forces a refill.
 */
#include "engine/ui/recycling_list.h"

#include "engine/core/logger.h"
#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(RecyclingList);

void RecyclingList::Describe(Schema& schema) {
  ScrollView::Describe(schema);
  MIRVO_FIELDS(row, rowHeight, itemCount, rows_);
}

void RecyclingList::Validate() const {
  ScrollView::Validate();
  if (!row || rowHeight <= 0 || axis != Axis::Vertical) {
    throw std::invalid_argument("a recycling list is vertical, and needs a row and a rowHeight above 0");
  }
}

void RecyclingList::ScrollToItem(int index) {
  FitContent();
  SetOffset(std::clamp(static_cast<float>(index) * rowHeight, 0.0f, Range()));
}

void RecyclingList::Refill() {
  shownItems_.clear();
  PlaceRows(/*atOnce=*/true);
}

void RecyclingList::LateUpdate() { PlaceRows(/*atOnce=*/false); }

void RecyclingList::FitContent() {
  // Read before the resize, which may shift the content's top edge.
  const float offset = Offset();
  const Vec2 size{content->Size().x, static_cast<float>(itemCount) * rowHeight};
  if (size == content->Size()) return;
  content->SetSize(size);
  SetOffset(std::clamp(offset, 0.0f, Range()));
  shownItems_.clear();
}

void RecyclingList::PlaceRows(bool atOnce) {
  FitContent();
  // One more than fits, for a row cut at both ends: a view of 450 with rows of 100 needs 5 + 1.
  const int needed = std::min(static_cast<int>(std::ceil(object->Size().y / rowHeight)) + 1, itemCount);
  while (std::ssize(rows_) < needed) rows_.push_back(MakeRow());
  shownItems_.resize(rows_.size(), kNoItem);

  const int count = static_cast<int>(rows_.size());
  // With 20 items and 6 rows, offset 740 gives items 7 to 12. At 800 only item 13 is new, and it
  // takes row 1, which item 7 has left.
  const int first = std::clamp(static_cast<int>(Offset() / rowHeight), 0, std::max(itemCount - count, 0));
  for (int item = first; item < first + count; ++item) {
    const Ref<ListRow> shown = rows_[item % count];
    if (std::exchange(shownItems_[item % count], item) == item) continue;
    Object& rowObject = *shown->object;
    rowObject.SetActive(item < itemCount);
    if (item >= itemCount) continue;
    const float middle = content->LocalRect().max.y - (static_cast<float>(item) + 0.5f) * rowHeight;
    rowObject.SetLocalPosition({rowObject.LocalPosition().x, middle - rowObject.LocalRect().Center().y});
    Guarded([&] {
      shown->SetMaxNum(itemCount - 1);
      shown->onUpdateItem(item, atOnce);
    });
  }
}

Ref<ListRow> RecyclingList::MakeRow() const {
  const Ref<Object> made = row.Instantiate(content);
  if (const Ref<ListRow> listRow = made->Get<ListRow>()) return listRow;
  // Otherwise the unusable copy would stay in the content.
  made->Destroy();
  throw std::invalid_argument(fmt::format("The row \"{}\" has no ListRow", made->name));
}

}  // namespace mirvo
