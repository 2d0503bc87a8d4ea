// Makes a pager of the hub's scroll view: it rests on a whole page, and a drag moves it by one at most.
#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace mirvo {

class ScrollView;

class LevelScrollView final : public Component {
 public:
  void ChangePage(int index, bool smooth);
  /// Freezes the paging, or frees it.
  void SetStop(bool stop);
  int GetPageNum() const { return m_nowPage; }

  void Describe(Schema& schema) override;

 private:
  void Start() override;
  void Update() override;
  /// Makes each page as wide as the screen.
  void InitAdapter();
  void OnEndDrag();

  Ref<ScrollView> scrollRect;
  std::vector<Ref<Object>> pages;
  /// The chests and the side icons, which are drawn smaller on a wide screen.
  std::vector<Ref<Object>> sidePanels;
  /// The fifths of a page that a drag must cover.
  int m_dragNum = 1;

  int m_nowPage = 0;
  float pageWidth_ = 0;
  float scrollMoveSpeed = 0;
  bool scrollNeedMove = false;
  bool stopMove = false;
};

}  // namespace mirvo
