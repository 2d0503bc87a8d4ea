/*
 * Flies coins, stars, a key, lives and reward icons across the hub, and credits what they stand
 * for as they land. An amount is first registered with Owe, which hands back a ticket; the
 * flight's routine carries that ticket along and gives it to Pay on landing. PayAll settles
 * whatever tickets are still open, after which a late landing finds nothing to pay and is only for
 * show. Reward icons carry no ticket, because their caller has granted them beforehand.
 */
#include "hub/level_scene_fx.h"

#include "engine/application.h"
#include "engine/assets/template.h"
#include "engine/core/random.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/path.h"
#include "engine/tween/tween.h"
#include "framework/audio/sounds.h"
#include "framework/effects.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_mask_window.h"
#include "hub/level_scene_activity.h"
#include "hub/level_scene_event.h"
#include "hub/level_scene_live_box.h"
#include "level/windows/reward_flight.h"
#include "platform/aliyun_log.h"
#include "platform/ios_manager.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

// Places are in world units from the play button, and speeds in world units a second.

struct StarPath {
  Vec2 spawn;
  float spawnScale;
  /// The wait after it has popped up.
  float pause;
  float scale, popAngle;
  // It pops up to the first point and drifts to the second just before it leaves for the chest.
  Vec2 hover1, hover2;
  float hoverAngle, endAngle;
};

// A row's place in the table is its star count less one. Only that many of `stars` are filled in,
// and FlyStars reads no further.
struct StarFlight {
  std::array<StarPath, 3> stars;
  float hoverSeconds{}, speed{}, endScale{};
};

/// By the number of stars.
const StarFlight kStarFlights[] = {
    {{{{{0, 0.6f}, 0.3f, 0.45f, 1, 5, {0, 2}, {0, 1.7f}, -8, 10}}}, 0.3f, 9, 0.4f},
    {{{{{0, 0.6f}, 0.3f, 0.075f, 0.88f, -10, {0.8f, 1.3f}, {0.8f, 1}, -3, 10},
       {{0, 0.6f}, 0.3f, 0.35f, 0.88f, 10, {-0.8f, 1.3f}, {-0.8f, 1}, 10, 15}}},
     0.18f,
     15,
     0.32f},
    {{{{{0.8f, 0.6f}, 0.2f, 0.075f, 0.85f, 20, {1.55f, 1.6f}, {1.53f, 1.4f}, 18, 10},
       {{0, 0.6f}, 0.3f, 0.1f, 1, 8, {0, 1.3f}, {0, 1}, 4, 10},
       {{-0.8f, 0.6f}, 0.2f, 0.35f, 0.85f, 2, {-1.65f, 1.3f}, {-1.65f, 1}, 2, 8}}},
     0.18f,
     15,
     0.32f},
};
// Both lists are indexed by the star's turn in the flight, so they need an entry for each of the
// three stars.
constexpr AudioKey kStarOutSounds[] = {AudioKey::ui_star_fly1, AudioKey::ui_star_fly2, AudioKey::ui_star_fly3};
constexpr AudioKey kStarInSounds[] = {AudioKey::ui_star_1, AudioKey::ui_star_2, AudioKey::ui_star_3};

// A coin picks its column and row at random, so two may share a spot; the jitter added in
// CreateGold spreads them a little.
constexpr std::array kCoinColumns{-0.4f, -0.25f, -0.1f, 0.0f, 0.1f, 0.25f, 0.4f};
constexpr std::array kCoinRows{-0.1f, -0.06f, -0.02f};
constexpr float kCoinFadeIn = 0.04f, kCoinFastSpin = 0.9f;
constexpr float kCoinSpeed = 9, kKeySpeed = 9, kLifeSpeed = 6, kRewardSpeed = 10;

/// Where the reward icons appear in the world. A fifth is not shown.
const Vec2 kRewardPlaces[] = {{0, 0}, {-0.5f, 0.5f}, {0.5f, 0.8f}, {-0.5f, 1.2f}};
constexpr int kFirstRewardOrder = 100;

// More gold shows more coins within each of two ranges: 37 gold gives the minimum of 5, 120 gives
// 12 and 1999 gives 15. From 2000 the divisor changes, so the count drops back to 5 and reaches
// its limit of 20 at 8000.
int CoinCount(int gold) {
  if (gold == 1) return 1;
  return gold < 2000 ? std::clamp(gold / 10, 5, 15) : std::clamp(gold / 400, 5, 20);
}

/// Up to that many hundredths either way.
float Jitter(int hundredths) {
  // The difference of two draws centres on zero, so small offsets come up more often than large
  // ones.
  Random& random = Random::Decoration();
  return static_cast<float>(random.Int(0, hundredths + 1) - random.Int(0, hundredths + 1)) / 100;
}

/// Answers how long the flight takes. It shrinks in that time and turns in half of it, or, given `shrinkSeconds`,
/// shrinks and turns in those.
float FlyTo(Ref<Object> flier, Vec2 target, float speed, float endScale, float endAngle,
            std::optional<float> shrinkSeconds = {}) {
  // The pace is fixed and the time follows from it: 4.5 units at speed 9 take 0.5 seconds, with
  // the turn done after 0.25.
  const float seconds = Distance(flier->Position(), target) / speed;
  Tween::Move(flier, target, seconds).Ease(Ease::InCubic);
  Tween::Scale(flier, endScale, shrinkSeconds.value_or(seconds));
  Tween::Rotate(flier, endAngle, shrinkSeconds.value_or(seconds / 2));
  return seconds;
}

}  // namespace

MIRVO_COMPONENT(LevelSceneFX);

void LevelSceneFX::Describe(Schema& schema) { MIRVO_FIELDS(fxParent, playBtn, goldTrs, lifeTrs, starBox); }

// Tickets count up from 1, so each gets its own key in the map and the lowest key is the oldest
// open debt.
LevelSceneFX::Debt LevelSceneFX::Owe(std::function<void()> credit) {
  return debts_.emplace(Debt{++debtsMade_}, std::move(credit)).first->first;
}

void LevelSceneFX::Pay(Debt debt) {
  // The entry leaves the map before its credit runs. A second Pay for the same ticket, even one
  // made from inside the credit, therefore finds nothing.
  if (const auto entry = debts_.extract(debt)) entry.mapped()();
}

// Looks up the first entry afresh each time round, since Pay removes it and a credit might add
// another.
void LevelSceneFX::PayAll() {
  while (!debts_.empty()) Pay(debts_.begin()->first);
}

Ref<Object> LevelSceneFX::Launch(std::string_view path, Vec2 from, float scale) {
  const Ref<Object> flier = Spawn(path, fxParent);
  flier->SetPosition(from);
  flier->SetScale(scale);
  return flier;
}

// Takes 0.11 seconds and ends at scale 1, so it suits counters that rest at that scale.
void LevelSceneFX::PlayScale(Ref<Object> counter) {
  Tween::ScaleSteps(counter, {{0.8f, 0.02f}, {1.04f, 0.02f}, {0.92f, 0.02f}, {1, 0.05f}});
}

void LevelSceneFX::AddGold(int gold, bool openRateUs) {
  if (!Instance) return UserData::Instance->AddUserGold(gold);
  // The debt must be on record before the coins fly, because each coin pays off a part of it.
  UserData::Instance->Owe(UserData::Owed::Gold, gold);
  FlyGold(gold, openRateUs);
}

void LevelSceneFX::AddPaidGold(int gold, bool openRateUs) {
  // With no hub to fly over, the whole debt is paid in one go.
  if (!Instance) return UserData::Instance->PayOwed(UserData::Owed::Gold, gold);
  FlyGold(gold, openRateUs);
}

void LevelSceneFX::FlyGold(int gold, bool openRateUs) {
  UIManager::OpenUIWindow<UIMaskWindow>();
  const int coins = CoinCount(gold);
  for (int index = 0; index < coins; ++index) {
    // The last coin takes the remainder, so the shares add up exactly: 37 gold in 5 coins is 7, 7,
    // 7, 7 and 9. With 3 gold, four coins carry nothing and the last carries 3.
    const int share = gold / coins + (index == coins - 1 ? gold % coins : 0);
    // Owed here and not in the routine, so that coins still waiting for their turn are covered too
    // if the hub is left early.
    const Debt debt = Instance->Owe([share] { UserData::Instance->PayOwed(UserData::Owed::Gold, share); });
    Instance->StartRoutine(Instance->CreateGold(index, coins, debt));
  }
  Instance->StartRoutine(CloseMaskWindow(openRateUs));
}

Routine LevelSceneFX::CreateGold(int index, int coins, Debt share) {
  // Coins appear 0.08 seconds apart.
  co_await Seconds(0.08f * static_cast<float>(index + 1));
  PlaySound(AudioKey::ui_coin_out);
  const Vec2 start = Vec2(0, playBtn->Position().y + 1.8f) + Vec2(Random::Decoration().Pick(kCoinColumns) + Jitter(4),
                                                                  Random::Decoration().Pick(kCoinRows) + Jitter(1));
  const Ref<Object> coin = Launch("FXPre/UI/fx_coin_rotation/fx_coin_rotation", start, 0);
  Tween::Scale(coin, 1, 0.4f);
  // It spins fast as it appears, and settles to its own pace.
  const Ref<Skeleton> spin = coin->GetInChildren<Skeleton>();
  spin->color.a = 0;
  Tween::Fade(spin, 1, kCoinFadeIn);
  spin->speed = 2;
  Tween::Sequence().AppendInterval(kCoinFastSpin).AppendCallback({spin, [spin] { spin->speed = 1; }});
  // Each coin sinks 0.04 seconds longer than the one before. Together with the stagger above, they
  // set off for the counter 0.12 seconds apart.
  co_await Tween::Move(coin, start - Vec2(0, 0.6f), 0.6f + 0.04f * static_cast<float>(index))
      .Delay(0.05f + 0.01f * static_cast<float>(coins));
  co_await Tween::Move(coin, goldTrs->Position(), Distance(start, goldTrs->Position()) / kCoinSpeed)
      .Ease(Ease::InCubic);
  // The parent bounces, so the whole counter moves and not just the icon that the coin flew to.
  PlayScale(goldTrs->Parent());
  SpawnEffect("FXPre/UI/fx_ui_coin_boomlizi/fx_ui_coin_boomlizi", goldTrs, 1.2f);
  Pay(share);
  coin->Destroy();
  PlaySound(AudioKey::ui_coin_reward);
}

Routine LevelSceneFX::CloseMaskWindow(bool openRateUs) {
  // A fixed wait, not tied to the landings: of 20 coins, the last appears only after 1.6 seconds.
  co_await Seconds(1.5f);
  // Also when it is not on top: left under another window, it would block the hub once that one closes.
  UIManager::CloseUIWindow<UIMaskWindow>();
  if (!openRateUs) co_return;
  AliyunLog::Instance->EventLog(EMEventType::rateus, EMEventState::popup);
  if (Application::RunningPlatform() == Platform::Ios) {
    UserData::Instance->SetRateUs();
    IOSManager::GoToCommnet();
  } else {
    UIManager::OpenUIWindow("RateUsWindow");
  }
}

// Counts other than 1 and 2 get the time for three stars, just as ShowStar treats them.
float LevelSceneFX::GetStarTime(int starNum) { return starNum == 1 ? 1 : starNum == 2 ? 1.2f : 1.4f; }

void LevelSceneFX::ShowStar(int starNum) {
  // Anything but 1 or 2, zero included, becomes three stars, which keeps the table index in
  // FlyStars within range.
  std::vector<Debt> stars(starNum == 1 || starNum == 2 ? static_cast<std::size_t>(starNum) : 3);
  for (Debt& star : stars) star = Owe([] { UserData::Instance->PayOwed(UserData::Owed::Stars, 1); });
  StartRoutine(FlyStars(stars));
}

// Takes the tickets by value, since the routine runs on after ShowStar's own list is gone. The
// first loop pops the stars up one after another; the second sends them to the chest in the same
// order.
Routine LevelSceneFX::FlyStars(std::vector<Debt> stars) {
  const StarFlight& flight = kStarFlights[stars.size() - 1];
  const Vec2 origin = playBtn->Position();
  std::vector<Ref<Object>> fliers;
  // The later stars shrink and turn for as long as the first one flies.
  std::optional<float> firstFlight;
  for (std::size_t index = 0; index < stars.size(); ++index) {
    const StarPath& path = flight.stars[index];
    PlaySound(kStarOutSounds[index]);
    const Ref<Object> star = fliers.emplace_back(Launch("LevelScene/LevelStar", origin + path.spawn, path.spawnScale));
    // It overshoots, dips and settles: a scale of 0.88 goes through 1.056 and 0.704 in 0.35
    // seconds.
    Tween::ScaleSteps(star, {{path.scale * 1.2f, 0.15f}, {path.scale * 0.8f, 0.1f}, {path.scale, 0.1f}});
    // A star alone turns upright again as it settles.
    if (stars.size() == 1) {
      Tween::RotateSteps(star, {{path.popAngle, 0.15f}, {0, 0.1f}});
    } else {
      Tween::Rotate(star, path.popAngle, 0.15f);
    }
    const auto sharpen = [star] { star->Get<Image>()->sprite = Sprite::Load("LevelScene/star_icon_1"); };
    // This takes longer than the shortest pause of 0.075 seconds, so the next star can pop up
    // while this one is still rising.
    Tween::Move(star, origin + path.hover1, 0.15f).OnComplete({this, sharpen});
    co_await Seconds(path.pause);
  }
  for (std::size_t index = 0; index < stars.size(); ++index) {
    const StarPath& path = flight.stars[index];
    const Ref<Object> star = fliers[index];
    Tween::Rotate(star, path.hoverAngle, flight.hoverSeconds);
    co_await Tween::Move(star, origin + path.hover2, flight.hoverSeconds);
    // The first star passes an empty time here and so shrinks over its whole flight.
    const float seconds = FlyTo(star, starBox->Position(), flight.speed, flight.endScale, path.endAngle, firstFlight);
    if (index == 0) firstFlight = seconds;
    // Captures copies, because the routine waits only a quarter of the last flight and has ended
    // by the time that star lands.
    const auto land = [this, star, index, debt = stars[index]] {
      // Paid before the chest is told, so the star is already in the profile when the event goes
      // out.
      Pay(debt);
      LevelSceneEvent::Instance->StarChestAdd();
      PlaySound(kStarInSounds[index]);
      star->Destroy();
    };
    Tween::Sequence().AppendInterval(seconds).AppendCallback({this, land});
    // The next star starts its drift while this one is in the air. For a flight of 0.2 seconds and
    // a drift of 0.18, they leave 0.23 seconds apart.
    co_await Seconds(seconds / 4);
  }
}

// The ticket comes from the caller; this routine only pays it. The key hovers for 1.6 seconds in
// all before it flies.
Routine LevelSceneFX::ShowKeyAnim1(Debt debt) {
  PlaySound(AudioKey::ui_key_out);
  const Vec2 origin = playBtn->Position();
  const Ref<Object> key = Launch("FXPre/UI/fx_ui_yaoshi/fx_ui_yaoshi", origin + Vec2(0, 0.6f), 0.3f);
  Tween::Scale(key, 1, 0.3f);
  Tween::Rotate(key, 5, 0.3f);
  Tween::Move(key, origin + Vec2(0, 2), 0.3f);
  co_await Seconds(0.7f);
  co_await Tween::Rotate(key, -35, 0.6f);
  co_await Tween::Move(key, origin + Vec2(-0.3f, 1.7f), 0.3f);
  // The end angle is the one the key already has, so it keeps its tilt in flight.
  co_await Seconds(FlyTo(key, LevelSceneActivity::Instance->KeyChestIcon()->Position(), kKeySpeed, 0.4f, -35));
  PlaySound(AudioKey::ui_key_fly);
  Pay(debt);
  key->Destroy();
  co_await PlayXianshibaoxiangboomlizi();
}

Routine LevelSceneFX::PlayXianshibaoxiangboomlizi() {
  // By then the icon may be that of the full chest.
  co_await Seconds(0.02f);
  const Ref<Object> icon = LevelSceneActivity::Instance->KeyChestIcon();
  SpawnEffect("FXPre/UI/fx_ui_xianshibaoxiang_boomlizi/fx_ui_xianshibaoxiang_boomlizi", icon, 1);
  Tween::ScaleSteps(icon, {{1.1f, 0.2f}, {0.8f, 0.1f}, {1.04f, 0.1f}, {0.92f, 0.1f}, {1, 0.05f}});
}

void LevelSceneFX::GetLife(Vec2 from) {
  const Ref<LevelSceneLiveBox> box = LevelSceneLiveBox::Instance;
  // GetCanAdd counts this life from now on, so quick taps cannot send more lives than there is
  // room for. The credit below takes it off that count just before paying it into the profile, and
  // still pays when the box is already gone.
  box->AddFlyLife();
  StartRoutine(FlyLife(from, Owe([box] {
                         if (box) box->DelFlyLife();
                         UserData::Instance->PayOwed(UserData::Owed::Lives, 1);
                       })));
}

Routine LevelSceneFX::FlyLife(Vec2 from, Debt life) {
  const Ref<Object> heart = Launch("FXPre/UI/fx_ui_tili/fx_ui_tili", from, 1);
  const Vec2 to = lifeTrs->Position();
  const float rise = to.y - from.y;
  // Bows out to the right: for a rise of 5 units, the heart dips by 0.3, then passes 1 and about
  // 3.3 units above its start.
  const std::vector<Vec2> way{from + Vec2(0.9f, -0.3f), from + Vec2(1.6f, rise / 5), from + Vec2(1.2f, rise / 1.5f),
                              to};
  float length = 0;
  // Adds up the straight legs, moving `from` along as it goes, so `from` no longer holds the start
  // afterwards. The curve is somewhat longer than this sum.
  for (const Vec2& point : way) length += Distance(std::exchange(from, point), point);
  co_await Tween::MoveAlong(heart, way, length / kLifeSpeed, PathShape::CatmullRom).Ease(Ease::InCubic);
  Pay(life);
  SpawnEffect("FXPre/UI/fx_ui_tili_boomlizi/fx_ui_tili_boomlizi", lifeTrs, 1.2f);
  heart->Destroy();
  PlaySound(AudioKey::ui_life_reward);
}

void LevelSceneFX::GiveProps(std::span<const RewardObj> reward, int type, Ref<Object> endObj, Ref<Object> fxParent) {
  if (!Instance) return;
  UIManager::OpenUIWindow<UIMaskWindow>();
  for (int index = 0; index < std::min(std::ssize(reward), std::ssize(kRewardPlaces)); ++index) {
    // The reward's id is copied into the routine, so the caller's list need not outlive this call.
    Instance->StartRoutine(Instance->ShowProp(reward[index].rewardID, index, endObj ? endObj : Instance->playBtn,
                                              type == 1 ? Ref<Object>() : fxParent));
  }
  Instance->StartRoutine(CloseMaskWindow(/*openRateUs=*/false));
}

Routine LevelSceneFX::ShowProp(int rewardID, int index, Ref<Object> target, Ref<Object> windowParent) {
  // A missing window parent means the hub, even when the caller passed type 2.
  const bool inWindow = bool(windowParent);
  co_await Seconds(std::max(0.15f * static_cast<float>(index), 0.01f));
  PlaySound(AudioKey::ui_item_reward);
  const Ref<Object> icon =
      Spawn(inWindow ? "LevelScene/GivePropsUI2" : "LevelScene/GiveProps", inWindow ? windowParent : fxParent);
  // Earlier icons lie on top of later ones.
  icon->Get<Image>()->order = kFirstRewardOrder - index;
  icon->SetPosition(kRewardPlaces[index]);
  co_await FlyReward(icon, rewardID, target->Position(), kRewardSpeed);
  PlaySound(AudioKey::ui_item_bag);
  if (!inWindow) {
    LevelSceneEvent::Instance->PropReward();
  } else if (target) {
    SpawnEffect("FXPre/UI/fx_icon_chuangguan_anniu_lizi/fx_icon_chuangguan_anniu_lizi_ui", target, 1.2f);
  }
}

}  // namespace mirvo
