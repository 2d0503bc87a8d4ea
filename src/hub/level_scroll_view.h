// Makes a pager of the hub's scroll view: it rests on a whole page, and a drag moves it by one at most.
#pragma once

#include "engine/scene/object.h"

namespace mirvo {

class ScrollView;

class LevelScrollView final : public Component {
 public:
  void ChangePage(int index, bool smooth);
  /// Stands exactly on the current page.
  void Snap();
  /// Freezes the paging, or frees it.
  void SetStop(bool stop);
  int GetPageNum() const { return m_nowPage; }

  void Describe(Schema& schema) override;

 private:
  void Start() override;
  void Update() override;
  void OnEndDrag();

  Ref<ScrollView> scrollRect;
  /// The fifths of a page that a drag must cover.
  int m_dragNum = 1;

  int m_nowPage = 0;
  float scrollMoveSpeed = 0;
  bool scrollNeedMove = false;
  bool stopMove = false;
};

}  // namespace mirvo
