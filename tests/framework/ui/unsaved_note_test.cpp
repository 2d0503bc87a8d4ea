// The note that every scene shows while nothing can be saved: it sits where no control is, so that a tap meant for a
// button never opens the note's window in its place.
#include <filesystem>

#include "driver/screen.h"
#include "engine/input/hit_test.h"
#include "engine/render/visible_tree.h"
#include "engine/text/text.h"
#include "support/hub_driver_test.h"

namespace mirvo {
namespace {

namespace fs = std::filesystem;

class UnsavedNoteTest : public HubDriverTest {
 protected:
  /// Where a finger hits the object: its rectangle on screen, with the padding of its targets.
  static Rect HitRect(Object& object) {
    const VisibleObject place = Locate(object);
    Rect rect = place.rect;
    for (const Ref<PointerTarget>& target : TargetsOn(Ref<Object>(&object))) {
      const Rect padded = place.rect.Grown(target->hitPadding);
      rect = {{std::min(rect.min.x, padded.min.x), std::min(rect.min.y, padded.min.y)},
              {std::max(rect.max.x, padded.max.x), std::max(rect.max.y, padded.max.y)}};
    }
    return place.toScreen.Bounds(rect).Intersection(place.clip);
  }

  /// The controls that a player could reach but for the note and that it lies over, by handler. One that fills the
  /// screen, as the title's, is left out: no place on the screen is free of it, and it is reached all around the note.
  static std::vector<std::string> ControlsUnderTheNote() {
    const std::optional<Control> note = FindControl("OnClickNote");
    if (!note) return {"no note"};
    const Rect noteRect = HitRect(*note->object);
    const Rect screen{{0, 0}, Screen::Size()};
    note->object->SetActive(false);
    std::vector<std::string> covered;
    for (const Control& control : ControlsOnScreen()) {
      const Rect rect = HitRect(*control.object);
      if (rect.Intersection(screen) == screen) continue;
      if (!rect.Intersection(noteRect).Empty()) covered.push_back(control.handler);
    }
    note->object->SetActive(true);
    return covered;
  }

  /// Expects the note on screen, over no control.
  static void ExpectClearOfControls(std::string_view where) {
    SCOPED_TRACE(where);
    ASSERT_TRUE(ShowsText(GameText(RecordManager::kNotKept)));
    EXPECT_THAT(ControlsUnderTheNote(), testing::IsEmpty());
  }

  /// The rectangle of what holds the text that reads so, as the card of a countdown.
  static std::optional<Rect> HolderOfText(std::string_view words) {
    std::vector<VisibleObject> places;
    ListInTreeOrder(places);
    for (const VisibleObject& place : places) {
      const Ref<Text> text = place.object->Get<Text>();
      if (text && text->PlainText() == words) return HitRect(*place.object->Parent());
    }
    return std::nullopt;
  }
};

TEST_F(UnsavedNoteTest, TheNoteCoversNoControlOnAnySceneOrPageAtEveryShape) {
  // A returning player with a team of their own, who can ask it for lives.
  Open(54);
  Do("set UserData GameGuid_02 True");
  Player().AddUserGold(5000);
  for (const char* line :
       {"tap ClickTeam", "wait 1.5", "tap OnClickCreateTeam", "wait 0.5", "tap teamNameInputField", "type Sweets",
        "tap CreateTeamView.OnClickCreateTeam", "until window TeamCreateUserWindow", "wait 1", "tap userNameInputField",
        "type Anna", "tap OnClickCreateUser", "until control OnSendHelpMessage"}) {
    Do(line);
  }
  const std::string journal = device.dataFolder + "/Record/transaction.journal";

  for (const glm::ivec2& shape : {glm::ivec2{720, 1280}, glm::ivec2{1080, 2340}, glm::ivec2{1536, 2048}}) {
    SCOPED_TRACE(fmt::format("{}x{}", shape.x, shape.y));
    driver.reset();
    // A journal that no start can read holds every save for the run alone, so each shape starts from the same place.
    fs::create_directories(journal);
    device.screen = shape;
    Start();
    ExpectClearOfControls("title");
    ASSERT_TRUE(driver->RunUntil(IsHubReady));
    driver->RunSeconds(2);
    Do("tap-if OnClickClose");
    Do("until ready");
    for (const char* page : {"ClickHome", "ClickShop", "ClickLive", "ClickLeaderboard", "ClickTeam"}) {
      Do(fmt::format("tap {}", page));
      driver->RunSeconds(1.5);
      ExpectClearOfControls(page);
    }
    // Once asked, a countdown stands in the button's place until the team may be asked again.
    Do("tap OnSendHelpMessage");
    Do("until no-control OnSendHelpMessage");
    driver->RunSeconds(1);
    ExpectClearOfControls("team, asked for lives");
    const std::optional<Rect> countdown = HolderOfText("Ask again in");
    ASSERT_TRUE(countdown);
    EXPECT_TRUE(countdown->Intersection(HitRect(*FindControl("OnClickNote")->object)).Empty());

    Do("level 55");
    Do("until ready");
    ExpectClearOfControls("level");
    TakeErrors();
    fs::remove_all(journal);
  }
}

}  // namespace
}  // namespace mirvo
