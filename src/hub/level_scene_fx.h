// The hub's reward flights. What they show is owed on the disk from the save that gave it (`UserData::Owe`), and each
// flight pays its share of that debt into the profile as it lands. Until then each share is a debt here too, and all of
// them are paid at once when the hub is left, the game is paused or it quits; a game that is killed instead finds the
// rest owed at its next start.
#pragma once

#include <functional>
#include <map>
#include <span>

#include "engine/scene/object.h"
#include "profile/reward_obj.h"

namespace mirvo {

class LevelSceneFX : public Component {
 public:
  enum class Debt {};

  /// Empty outside the hub.
  static inline Ref<LevelSceneFX> Instance;

  Ref<Object> fxParent, playBtn, goldTrs, lifeTrs, starBox;

  Debt Owe(std::function<void()> credit);
  /// Does nothing when the debt has been paid.
  void Pay(Debt debt);

  /// The one way to pay gold on the hub: owes it, in the save under way if there is one, and flies it. Without a hub it
  /// is credited at once.
  static void AddGold(int gold, bool openRateUs);
  /// Flies gold that is owed already (`UserData::Owed::Gold`): each coin pays its share of that debt.
  static void AddPaidGold(int gold, bool openRateUs = false);
  /// Only shows the rewards; the caller has granted them. `type` 1 lands on the play button, 2 on `endObj` in a window.
  static void GiveProps(std::span<const RewardObj> reward, int type, Ref<Object> endObj = {},
                        Ref<Object> fxParent = {});
  /// One to three stars that the star chest is owed, from the play button to the chest.
  void ShowStar(int starNum);
  static float GetStarTime(int starNum);
  /// From the play button to the limited-time chest.
  void ShowKeyAnim(Debt key) { StartRoutine(ShowKeyAnim1(key)); }
  /// A life owed from an entry of the lives box, from there to the top bar.
  void GetLife(Vec2 from);
  /// The bounce of a counter that something has landed on.
  static void PlayScale(Ref<Object> counter);

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  void OnDestroy() override { PayAll(); }
  void OnApplicationQuit() override { PayAll(); }
  void OnApplicationPause(bool /*paused*/) override { PayAll(); }
  void PayAll();

  static void FlyGold(int gold, bool openRateUs);
  Ref<Object> Launch(std::string_view path, Vec2 from, float scale);
  Routine CreateGold(int index, int coins, Debt share);
  Routine ShowKeyAnim1(Debt debt);
  Routine FlyStars(std::vector<Debt> stars);
  Routine FlyLife(Vec2 from, Debt life);
  Routine ShowProp(int rewardID, int index, Ref<Object> target, Ref<Object> windowParent);
  static Routine PlayXianshibaoxiangboomlizi();
  static Routine CloseMaskWindow(bool openRateUs);

  std::map<Debt, std::function<void()>> debts_;
  int debtsMade_ = 0;
};

}  // namespace mirvo
