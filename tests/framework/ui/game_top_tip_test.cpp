/*
 * Checks the toast that GameTopTip::Show raises on the "Plate" child of the Common/Toast template:
 * its restart, its size, its hiding, and the message kept when no toast exists yet.
 */
#include "framework/ui/game_top_tip.h"

#include "engine/assets/template.h"
#include "engine/render/canvas.h"
#include "engine/text/text.h"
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
  // Checked before any frame runs, so Show itself must put the plate back where it started.
  EXPECT_EQ(plate->anchoredPosition.y, restingHeight);
  RunSeconds(1.5);
  // This is 3 seconds after the first toast, so that one's timer has not hidden the second. The
  // plate goes between 1.5 and 2.1 seconds after its own Show.
  EXPECT_TRUE(plate->IsActive());
  EXPECT_GT(plate->Size().y, oneLine);
  EXPECT_LT(plate->Size().x, Canvas::kReferenceSize.x);
  RunSeconds(0.6);
  EXPECT_FALSE(plate->IsActive());
}

// A toast raised before there is one to show it, as at start-up or on the loading scene, waits for the next.
TEST_F(GameTopTipTest, AToastRaisedWhereThereIsNoneShowsInTheNextOne) {
  GameTopTip::Show("An old one");
  GameTopTip::Show("Your progress can't be saved");
  const Ref<Object> plate = Spawn("UI/Common/Toast")->Child("Plate");
  EXPECT_TRUE(plate->IsActive());
  // Only the latest waiting message is kept; the older one is replaced.
  EXPECT_EQ(plate->GetInChildren<Text>()->GetText(), "Your progress can't be saved");
  RunSeconds(2.5);
  EXPECT_FALSE(plate->IsActive());
  EXPECT_FALSE(Spawn("UI/Common/Toast")->Child("Plate")->IsActive()) << "It shows once";
}

}  // namespace
}  // namespace mirvo
