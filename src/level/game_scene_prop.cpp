/*
 * Carries a booster from the tap on its button to its effect on the board. OnClickProp offers a
 * purchase, selects the booster or drops the selection; while selectProp holds, UseProp turns a
 * released touch into a target piece and queues UseOn. UseOn pays first, then starts the hammer's
 * timed routine or sweeps a line at once. Both ways end in Deselect, which frees the bar again.
 * These steps share selectProp, selected_ and inUseProp4, and Refresh redraws the counters.
 */
#include "level/game_scene_prop.h"

#include "board/game_manage.h"
#include "board/pieces/candy.h"
#include "board/rules/candy_change.h"
#include "board/rules/candy_manage.h"
#include "board/rules/remove_manage.h"
#include "engine/core/guarded_action.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/app/application_manager.h"
#include "framework/app/developer_switch.h"
#include "framework/audio/sounds.h"
#include "framework/events/global_event.h"
#include "framework/language/game_text.h"
#include "framework/language/language_manager.h"
#include "level/game_guide_manage.h"
#include "level/game_scene.h"
#include "level/level_orders.h"
#include "level/windows/buy_prop_window.h"
#include "profile/reward_obj.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

struct Booster {
  // Also the position in kBoosters and in `buttons`, once kHammer is subtracted.
  int id;
  /// The level that introduces it, and on which it is free.
  int freeLevel;
  AudioKey sound;
  LanguageENKey title, text;
  EMProps counter;
  EMUsePropLocaltion use;
};

using enum LanguageENKey;

// Must stay in id order without gaps, because BoosterOf finds a row by subtraction: the glove, id
// 6, is row 6 - 4 = 2.
constexpr Booster kBoosters[] = {
    {GameSceneProp::kHammer, 8, AudioKey::prop_hammer, PropUnlock_info_name_text_4, PropUnlock_info_text_4,
     EMProps::prop4, EMUsePropLocaltion::prop4},
    {GameSceneProp::kBrush, 13, AudioKey::prop_brush, PropUnlock_info_name_text_5, PropUnlock_info_text_5,
     EMProps::prop5, EMUsePropLocaltion::prop5},
    {GameSceneProp::kGlove, 18, AudioKey::prop_glove, PropUnlock_info_name_text_6, PropUnlock_info_text_6,
     EMProps::prop6, EMUsePropLocaltion::prop6},
};

constexpr int kColumn = 1, kRow = 2;
// The swing is both the wait before the blow lands and the first part of the effect's life, which
// lasts 1.3 + 0.4 = 1.7 seconds in all.
constexpr float kHammerSwing = 1.3f, kHammerRebound = 0.4f;
/// From one piece of a line to the next.
constexpr float kSweepStep = 0.12f;

const Booster& BoosterOf(int id) { return kBoosters[id - GameSceneProp::kHammer]; }
bool IsFreeLevel(int id) { return UserData::Instance->GetUserSelectLevel() == BoosterOf(id).freeLevel; }
// Decides both whether an empty stock leads to the purchase offer and whether a use is deducted,
// so the two agree. A tutorial makes each booster free on whatever level it runs.
bool IsFree(int id) { return GameGuideManage::Instance->isGuide || IsFreeLevel(id); }

// The effect is returned while it still plays, so that the caller can adjust it, as UseProp5 does
// with the rotation.
Ref<Object> PlayAt(const Template& effect, Cell cell, float lifetime) {
  const Ref<Object> playing = effect.Instantiate(Board().FXObjParent);
  playing->SetLocalPosition(GameManage::GetPositionByRowCol(cell));
  playing->Destroy(lifetime);
  return playing;
}

/// Takes the pieces from `cell` to the edge of the board. The first goes after `beats` steps and one more.
void Sweep(const Candy& tapped, Cell cell, Cell step, int beats) {
  for (; !Board().OutOfBounds(cell); cell = cell + step) {
    const Ref<Candy> item = Board().GetCandy(cell);
    // RemoveBySkill is asked last, so it runs only for a piece that is there and passes GetIsNone.
    // A skipped cell does not advance `beats`, so a gap in the line adds no pause.
    if (!item || !item->GetIsNone() || !item->RemoveBySkill()) continue;
    item->Take(tapped.candyType, kSweepStep * static_cast<float>(++beats), tapped.isAffectD);
  }
}

}  // namespace

MIRVO_COMPONENT(BoosterButton);
MIRVO_COMPONENT(GameSceneProp);

void BoosterButton::Describe(Schema& schema) {
  MIRVO_FIELDS(PropLock, PropUnLock, PropUnLock2, propNumObj, propAdd, propSelectObj, propNum, lockText);
}

void BoosterButton::SetOrder(int order) const { object->Get<Canvas>()->order = order; }

void GameSceneProp::Describe(Schema& schema) {
  MIRVO_FIELDS(buttons, propMask, propTip, debugObj, propTipIcon, propTipTitle, propTipText, prop4FXObj, prop5FXObj,
               prop5FXObj_2);
  MIRVO_HANDLERS(OnClickProp4, OnClickProp5, OnClickProp6);
}

void GameSceneProp::Start() {
  HidePropTip();
  for (const Booster& booster : kBoosters) {
    // The level about to be played counts as reached: with freeLevel 8, a user level of 6 is
    // locked (7 < 8) and 7 is open.
    const bool locked = UserData::Instance->GetUserLevel() + 1 < booster.freeLevel;
    ButtonOf(booster.id)->PropLock->SetActive(locked);
    ButtonOf(booster.id)->lockText->SetText(GameText(GameTextKey::level, {std::to_string(booster.freeLevel)}));
    ButtonOf(booster.id)->PropUnLock->SetActive(!locked);
  }
  GlobalEvent::AddEvent(GameEventEnum::RefreshProp, {this, [this](const Args&) { Refresh(); }});

  SetDebug(ApplicationManager::appMode() == AppMode::Developing && UserData::Instance->IsShowBtn_cdkOfLevel());
  ShowIfSwitchedOn(*this, debugObj);
}

// Exactly one of three marks shows: the free mark on the booster's own level, else the count while
// there is stock, else propAdd. It asks IsFreeLevel and not IsFree, so a tutorial on another level
// still shows the stock.
void GameSceneProp::Refresh() {
  for (const Booster& booster : kBoosters) {
    const Ref<BoosterButton> button = ButtonOf(booster.id);
    const int stock = UserData::Instance->GetUserPropByID(booster.id);
    const bool free = IsFreeLevel(booster.id);
    button->propNum->SetText(stock);
    button->propNumObj->SetActive(!free && stock > 0);
    button->propAdd->SetActive(!free && stock <= 0);
    button->PropUnLock2->SetActive(free);
  }
}

bool GameSceneProp::CanClickProp() { return Board().AllIdle(); }

void GameSceneProp::OnClickProp(int id) {
  if (!GameGuideManage::Instance->UseProp(id) || !CandyChange::Instance->isCanTouch()) return;
  // The glove needs an idle board for any tap, even one that would deselect it, while the brush
  // needs it only to be selected and the hammer not at all. With one booster selected, the other
  // buttons do nothing, and during a hammer swing none respond.
  if ((id == kGlove && !CanClickProp()) || (selectProp && selected_ != id) || inUseProp4) return;
  if (UserData::Instance->GetUserPropByID(id) <= 0 && !IsFree(id)) {
    PlaySound(AudioKey::button);
    BuyPropWindow::Offer(id);
  } else if (selectProp) {
    Deselect();
  } else if ((id != kBrush || CanClickProp()) && !GameScene::Instance->isWin) {
    Select(id);
  }
}

void GameSceneProp::Select(int id) {
  // Set even in a tutorial, where the early return below skips only the looks; UseProp depends on
  // both values.
  selectProp = true;
  selected_ = id;
  const Ref<BoosterButton> button = ButtonOf(id);
  // Both counters stay hidden until the next Refresh, such as the one that ends HidePropTip.
  button->propNumObj->SetActive(false);
  button->propAdd->SetActive(false);
  // A tutorial has its own dimming and its own words.
  if (GameGuideManage::Instance->isGuide) return;
  button->SetOrder(kSelectedBoosterOrder);
  button->propSelectObj->SetActive(true);
  propMask->SetActive(true);
  ShowPorpTip(id);
}

// Clears selectProp but leaves selected_ as it was, which UseOn relies on. It may also follow a
// tutorial's selection, where the mask and order were not changed.
void GameSceneProp::Deselect() {
  selectProp = false;
  ButtonOf(selected_)->SetOrder(kBarOrder);
  propMask->SetActive(false);
  HidePropTip();
}

void GameSceneProp::ShowPorpTip(int propid) {
  propTip->SetActive(true);
  propTipIcon->sprite = RewardObj::Icon(propid);
  propTipTitle->SetText(LanguageManager::GetTextByKey(BoosterOf(propid).title));
  propTipText->SetText(LanguageManager::GetTextByKey(BoosterOf(propid).text));
}

void GameSceneProp::HidePropTip() {
  for (const Ref<BoosterButton>& button : buttons) button->propSelectObj->SetActive(false);
  propTip->SetActive(false);
  Refresh();
}

void GameSceneProp::UseProp() {
  // The hammer keeps selectProp set while it swings, so without the inUseProp4 test a second tap
  // would pay for another use.
  if (!Input::Pointer().released || !CandyChange::Instance->isCanTouch() || inUseProp4) return;
  const Ref<Candy> candy = CandyManage::CandyTouchChecker(Input::Pointer().screen);
  if (!candy || !candy->IsCanProp(selected_) || !GameGuideManage::Instance->UseProp2(candy->row, candy->col)) return;
  // The board's frame, not a tap's handler, hears the touch: the use runs as an action, so that a refused save of the
  // stock is told, and Try Again uses the booster on the same piece if it is still there to take it.
  GuardedAction([candy] {
    // The bar is looked up again instead of capturing `this`, and the selection and the piece are
    // tested again, since a retry runs later than the tap.
    const Ref<GameSceneProp> bar = Instance;
    if (bar && candy && bar->selectProp && candy->IsCanProp(bar->selected_)) bar->UseOn(candy);
  });
}

void GameSceneProp::UseOn(Ref<Candy> candy) {
  // Paid for first, since using it may be the step that ends a tutorial; and nothing shows it before it is paid.
  Consume(selected_);
  GameGuideManage::Instance->PropEnd();
  if (selected_ == kHammer) {
    UseProp4(candy);
  } else {
    UseProp5(candy, selected_ == kBrush ? kColumn : kRow);
  }
  // For the brush and the glove Deselect has already run by now, but selected_ still names the
  // booster used.
  PlaySound(BoosterOf(selected_).sound);
}

void GameSceneProp::Consume(int id) {
  const Booster& booster = BoosterOf(id);
  // Only the stock is spared when the use is free; the log and the level's count of uses below
  // take it in either case.
  if (!IsFree(id)) UserData::Instance->DelUsePropByID(id);
  AliyunLog::Instance->PropLog(EMPropsGetLocaltion::none, booster.use, id, /*number=*/1, /*isAdd=*/false);
  ++GameScene::Instance->dicUsePropCount[booster.counter];
  Refresh();
}

void GameSceneProp::UseProp4(Ref<Candy> candy) {
  // Holds off further taps until RemoveCandy clears it after the swing.
  inUseProp4 = true;
  PlayAt(prop4FXObj, candy->GetCell(), kHammerSwing + kHammerRebound);
  StartRoutine(RemoveCandy(candy));
}

Routine GameSceneProp::RemoveCandy(Ref<Candy> candy) {
  // Taken before the wait, to tell afterwards whether this is still the piece that was tapped.
  const int serial = candy->Serial();
  co_await Seconds(kHammerSwing);
  // The bar is released before the serial is compared, so it does not stay blocked when the piece
  // has gone.
  inUseProp4 = false;
  Deselect();
  // A cascade that was still running may have taken the piece meanwhile.
  if (candy->Serial() != serial) co_return;

  CandyList colors = CandyManage::GetCandyRound(candy);
  std::erase_if(colors, [](Ref<Candy> neighbour) { return !neighbour->CanMatch3(); });
  // A SkillC piece takes the type of a random neighbour that can match. If it has no such
  // neighbour, or is of another kind, it is marked for removal as it stands.
  if (candy->nowSkillType == SkillType::SkillC && !colors.empty()) {
    candy->Take(Random::Game().Pick(colors)->candyType, 0.01f);
  } else {
    candy->SetState(CandyState::WaitRemove);
  }
  if (RemoveManage::AffectD(candy)) candy->SetIsAffectD(true);
}

void GameSceneProp::UseProp5(Ref<Candy> candy, int iDir) {
  const Cell cell = candy->GetCell();
  PlayAt(prop5FXObj, cell, 0.5f);
  PlayAt(prop5FXObj_2, cell, 1)->rotation = iDir == kColumn ? 90 : 0;
  // Must come before the sweeps, which pass the tapped piece's isAffectD on to each piece they
  // take.
  if (RemoveManage::AffectD(candy)) candy->SetIsAffectD(true);

  // Leftwards or upwards from the tapped piece, then the other way from its neighbour.
  const Cell step = iDir == kColumn ? Cell{1, 0} : Cell{0, -1};
  // The starting beats make both arms run in step. On a full line the tapped piece goes at 3 *
  // 0.12 = 0.36 s and its next neighbour at 0.48 s; the other arm starts at 4 * 0.12 = 0.48 s too.
  Sweep(*candy, cell, step, 2);
  Sweep(*candy, cell - step, step * -1, 3);
  Deselect();
}

}  // namespace mirvo
