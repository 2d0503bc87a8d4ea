// A vertical scroll view of many equal rows that keeps only enough row objects to fill the view. A row that scrolls
// out at one end is filled again for the item that comes in at the other.
#pragma once

#include <vector>

#include "engine/assets/template.h"
#include "engine/ui/scroll_view.h"

namespace mirvo {

/// The component on the root of a list's row template.
class ListRow : public Component {
 public:
  /// Told the last index of the list before every `onUpdateItem`.
  virtual void SetMaxNum(int /*num*/) {}
  /// Shows an item. The flag is set when the row must be complete at once, and clear while the player scrolls.
  virtual void onUpdateItem(int index, bool isInitScrollView) = 0;
};

class RecyclingList : public ScrollView {
 public:
  Template row;
  /// From the top of one row to the top of the next.
  float rowHeight = 100;
  int itemCount = 0;

  /// Brings the item to the top of the view, or as near as the list's end allows.
  void ScrollToItem(int index);
  /// Fills every row in view anew and at once.
  void Refill();

  void Describe(Schema& schema) override;
  void Validate() const override;

 protected:
  void LateUpdate() override;

 private:
  static constexpr int kNoItem = -1;

  void FitContent();
  void PlaceRows(bool atOnce);
  Ref<ListRow> MakeRow() const;

  /// Item i is shown by row i modulo their number.
  std::vector<Ref<ListRow>> rows_;
  std::vector<int> shownItems_;
};

}  // namespace mirvo
