// A tutorial's highlights on the board. Each one cuts its cell out of the dim layer.
#pragma once

namespace mirvo {

class GuideManage {
 public:
  static void GuidInstantiate(int row, int col);
  /// Returns all highlights to their pool.
  static void DelGuidObj();
};

}  // namespace mirvo
