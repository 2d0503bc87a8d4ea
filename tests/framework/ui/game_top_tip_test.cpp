#include "framework/ui/game_top_tip.h"

#include "engine/assets/template.h"
#include "engine/render/canvas.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using GameTopTipTest = EngineTest;

TEST_F(GameTopTipTest, ASecondToastStartsAfreshAndALongOneFitsTheScreen) {
  const Ref<Object> plate = Spawn("UI/Common/Toast")->Child("Plate");
  const float restingHeight = plate->anchoredPosition.y;
  EXPECT_FALSE(plate->IsActive());

  GameTopTip::Show("Your lives are full!");
  RunSeconds(1.5);
  const float oneLine = plate->Size().y;
  GameTopTip::Show("No network connection. Please look at your settings, and try again in a little while.");
  EXPECT_EQ(plate->anchoredPosition.y, restingHeight);
  RunSeconds(1.5);
  EXPECT_TRUE(plate->IsActive());
  EXPECT_GT(plate->Size().y, oneLine);
  EXPECT_LT(plate->Size().x, Canvas::kReferenceSize.x);
  RunSeconds(0.6);
  EXPECT_FALSE(plate->IsActive());
}

}  // namespace
}  // namespace mirvo
