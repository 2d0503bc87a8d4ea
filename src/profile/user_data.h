// The player's profile: lives, gold, boosters, levels, chests and the counters of the day. Every change is stored at
// once and nothing is cached; only the public fields, which hand state from one scene to the next, end with the run.
// Each topic below has its own source file, which opens with its keys.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/singleton.h"

namespace mirvo {

class CountDown;

/// A spare life in the box.
struct BoxLife {
  int index = 0;
  /// Where it came from, such as "Team Life".
  std::string name;

  bool operator==(const BoxLife&) const = default;
};

/// What the pet's daily tasks count. The numbers are part of the stored keys.
enum class PetTask { Red = 1, Yellow, Blue, Green, SpecialsFired, StarsWon, BoostersUsed, PetTouched, LevelsPassed };

class UserData : public Singleton<UserData> {
 public:
  static constexpr int kMaxLives = 5;
  static constexpr int kMaxBoxLives = 20;
  /// Booster ids run from 1 to this.
  static constexpr int kBoosterCount = 6;
  /// Those with ids up to this are picked before a level.
  static constexpr int kStartingBoosters = 3;
  /// Of one level.
  static constexpr int kAllStars = 3;
  /// The record table of the profile proper, in which other systems keep a few flags too.
  static constexpr const char* kTable = "UserData";

  std::string PlayerID;
  /// The hub is being entered for the first time in this run.
  bool initGame = false;
  /// The next level starts with the bonus for a video.
  bool playGameAD = false;
  bool isShowLimitedOfferWindow = false;
  // The boosters picked for the next level.
  bool selectProp1 = false;
  bool selectProp2 = false;
  bool selectProp3 = false;
  // The level that is being played, or was just played.
  bool gameWin = false;
  int nowStar = 0;
  int toScore = 0;
  int score3Star = 0;

  /// Sets a new player up; does nothing once that is done.
  void InitUserData();
  /// "_12_5" on 5 December.
  static std::string GetTimeStr();

  // Lives. Giving and taking raise `LifeChange`, also for the box.
  int GetUserLife() const;
  void SetUserLife(int life);
  /// Lives beyond the fifth go into the box under `name`, as far as it has room.
  void AddUserLife(int life, std::string_view name);
  void DelUserLife(int life);
  /// Gives a life for each whole period of the refill countdown.
  void UpdataUserLife();
  std::shared_ptr<CountDown> GetLifeCountDown();
  std::vector<BoxLife> GetUserBoxLife() const;
  void AddUserBoxLife(std::string_view name);
  void DelUserBoxLife(int index);
  bool GetInfiniteLife() const;
  std::string GetInfiniteLifeTime() const;
  /// On top of what is left.
  void AddInfiniteLifeTime(float minute);

  // Gold, which never falls below 0. Adding and taking raise `GoldChange`; setting does not.
  int GetUserGold() const;
  void SetUserGold(int gold);
  void AddUserGold(int gold);
  void DelUserGold(int gold);
  /// Gold on its way to the purse: what is owed of `Owed::Gold`.
  int GetPaidGoldOwed() const { return GetOwed(Owed::Gold); }
  void OwePaidGold(int gold) { Owe(Owed::Gold, gold); }
  void PayPaidGold(int gold) { PayOwed(Owed::Gold, gold); }

  // What the player has been given and has not seen land yet. It is owed on the disk in the same save that books it (a
  // purchase granted, a level won, a day claimed, a video counted, a chest taken, a life taken from the box), the
  // flight that shows it pays its share into the profile as it lands, and the next start pays what a stop left owing:
  // so a stop at any frame loses nothing and grants nothing twice.
  enum class Owed { Gold, Stars, Streak, PiggyStars, Keys, Lives };
  int GetOwed(Owed what) const;
  void Owe(Owed what, int amount);
  /// Moves up to `amount` of the debt into the profile, in one save.
  void PayOwed(Owed what, int amount);
  /// Everything that is owed, as the game starts and nothing is in flight.
  void PayAllOwed();

  // Boosters.
  int GetUserPropByID(int id) const;
  void AddUserPropByID(int id, int num);
  /// Uses one, if there is one.
  void DelUsePropByID(int id);
  /// For the developer console: 999 of them, or none.
  void AddUserAllPropByID(int id);
  void DelUseAllPropByID(int id);
  /// Only boosters 1 to 3 can be picked before a level.
  bool GetSelectProp(int propid) const;
  void SelectProp(int propid) { SetSelectProp(propid, true); }
  void UnSelectProp(int propid) { SetSelectProp(propid, false); }

  // Levels.
  static constexpr int GetMaxLevel() { return 2000; }
  static constexpr int GetMapCount() { return 15; }
  /// The last level passed.
  int GetUserLevel() const;
  /// The level to play.
  int GetUserSelectLevel() const;
  void SetUserLevel(int level);
  void AddUserLevel();
  /// The champion stages passed after the last level. Each version of the game counts its own.
  int GetUserStageLevel() const;
  void SetUserStageLevel(int level);
  void AddUserStageLevel();
  /// The map background, from 1 to 14.
  int GetBGIndex() const;
  bool IsShowBtn_cdkOfLevel() const;
  void SetIsShowBtn_cdkOfLevel(bool show);

  // Results. Raising the level and counting today's wins are left to the win window.
  /// As a level starts: takes its life, unless lives are infinite, and marks a level of the main chain under way, in
  /// one save. A start that finds a level still under way takes it as lost for the streak.
  void StartLevel(bool isDifficult);
  /// The same where the player taps Play, before the scene changes, so that a refused save leaves the player there.
  void StartLevelBeforeItsScene(bool isDifficult);
  /// Whether the level that the scene now loads was started before it; the scene's start starts it otherwise. Answers
  /// once.
  bool TakeStartedLevel() { return std::exchange(levelStarted_, false); }
  /// The level that `StartLevel` began can't be played after all: its life comes back, and it is no longer under way.
  void CancelLevel(bool isDifficult);
  /// The level is won: `BookWin` makes this one save with the level's own progress.
  void EndLevelUnderWay();
  /// At a start: a level that the last run left under way (killed in play, or at the offer of more moves) ends the
  /// streak, as giving it up would have. Its life was taken as it started.
  void LoseLevelLeftUnderWay();
  void GameWin(int star);
  /// Also ends the level under way.
  void GameLose();
  /// Both kinds of loss are counted under the main chain's level to play.
  int GetLoseNumByLevel() const;
  void AddLoseNumByLevel();
  int GetDifficultLoseNumByLevel() const;
  void AddDifficultLoseNumByLevel();
  int GetGameWinNum() const;
  void AddGameWinNum();
  /// Today's losses since the last win.
  int GetGameLoseNum() const;
  void AddGameLoseNum();
  void RestarGameLoseNum();
  bool OpenWinningStreak() const;
  int GetNowWinningStreak() const;
  void AddWinningStreak();
  bool GetGameWin() const { return gameWin; }
  void SetGameWin(bool won) { gameWin = won; }
  int GetNowStar() const { return nowStar; }
  void SetNowStar(int star) { nowStar = star; }
  void SetScore(int score, int scoreForThreeStars);
  bool GetWin3Star() const { return toScore >= score3Star; }
  int GetAliyunFailCount(int level) const;
  void AddAliyunFailCount(int level);
  int GetAliYunEntryCount(int level) const;
  void AddAliYunEntryCount(int level);

  // Chests: the star chest.
  static constexpr int GetUserStarBoxNeedNum() { return 20; }
  int GetUserStarBox() const;
  void AddUserStarBox();
  bool CanUseStarBox() const;
  /// Spare stars count towards the next chest.
  void UseStarBox();

  // Chests: the level chest.
  /// The levels from one chest to the next.
  static constexpr int GetUseMagicBox() { return 10; }
  int GetNexMagicBoxLevel() const;
  void AddNexMagicBoxLevel();
  bool GetCanUseMgicBox() const;

  // Chests: the limited-time chest (Xianshibaoxiang), opened by keys (Yaoshi) that are collected within three days.
  /// The levels from one chest to the next.
  static constexpr int GetXinshibaoxiangNum() { return 25; }
  static constexpr int GetXianshibaoxiangNeedYaoshiNum() { return 10; }
  /// The level at which the current chest begins.
  int GetNextXinshibaoxiang() const;
  bool GetXianshibaoxiangOpen() const;
  /// Whether the hub opens the chest's window by itself.
  bool ShowXianshibaoxian() const;
  int GetXianshibaoxiangYaoshiNum() const;
  void AddXianshibaoxiangYaoshiNum();
  /// Whether a win now earns a key: the chest is open, has begun, and lacks keys.
  bool EarnsXianshibaoxiangYaoshi() const;
  std::string GetXianshibaoxiangTime();
  /// Ends a chest whose time has run out, unless it has all its keys.
  void UpXianshibaoxiang();
  void SetXinshibaoxiangEnd();

  // The piggy bank (Jinzhu), which fills with each star won and is locked for two days once it is bought.
  static constexpr int GetJinzhuMaxGold() { return 6000; }
  bool GetJinzhuShow() const;
  int GetJinzhuGold() const;
  bool GetJinzhuFull() const { return GetJinzhuGold() >= GetJinzhuMaxGold(); }
  void AddJinzhuGold(int star);
  /// For the developer console: at any level, locked or not.
  void AddJinzhuGoldCDK(int gold);
  void DelJinzhuGold();
  bool GetJinzhuLock() const;
  void SetJinzhuLock();
  /// The full bank's window has opened by itself before.
  bool GetJinzhuWindowOpen() const;
  void SetJinzhuWindowOpen();

  // Advertising: today's videos by window. The first four are limited, and so counted, only for owners of no-ads.
  bool GetNoADS() const;
  void SetNoADS();
  int GetPlayADNum() const;
  void AddPlayADNum();
  int GetRePlayADNum() const;
  void AddRePlayADNum();
  int GetBuyMoveADNum() const;
  void AddBuyMoveADNum();
  int GetBuyLivesADNum() const;
  void AddBuyLivesADNum();
  int GetWinADStarNum() const;
  void AddWinADStar();

  // Advertising: the free-rewards window, with its list of the day and a wait before each video.
  static constexpr int GetADSWindowCountDownTime() { return 120; }
  int GetPlayVideoCountByADSWindow() const;
  void AddPlayVideoCountByADSWindow();
  /// Starts the wait if there has been none.
  std::string GetPlayVideoTimeByADSWindow();
  bool GetCanPlayVideo() const;
  /// Today's list has been drawn.
  bool GetADSWindowRandmoReward() const;
  void SetADSWindowRandmoReward(const std::string& rewards);
  std::string GetADSWindosRewards() const;
  void SetADSWindosRewards(const std::string& rewards);
  void DelADSWindow();

  // Offers and seasons.
  bool GetFacebookLike() const;
  void SetFacebookLike();
  bool GetFacebookLikeOpen() const;
  void SetFacebookLikeOpen();
  bool GetRateUs() const;
  void SetRateUs();
  static constexpr bool GetSpecialOfferBuyMoveOpen() { return false; }
  bool GetSpecialOfferBuyMove() const;
  void SetSpecialOfferBuyMove();
  void AddSpecialOfferBuyMoveNum();
  bool GetLimitedOffer() const;
  void SetLimitedOffer();
  bool GetLimitedOfferOpen() const;
  void AddLimitedOfferNum();
  bool GetChristmasShow() const;
  bool GetChristmasGiftShow() const { return GetChristmasShow(); }
  bool GetNewYearGiftShow() const;
  /// The seasonal task that earns points; -1 for none.
  int GetChristmasTaskIndex() const;
  void AddChristmasTaskNum(int num);
  int GetChristmasNum() const;
  void AddChristmasNum();

  // The daily sign-in: a cycle of seven days that moves on only when a day is claimed.
  bool GetTodaySininOpen() const;
  bool GetTodaySinin() const;
  void SetTodySignin();
  void ClearTodySignin();
  /// The day to claim next, from 1 to 7.
  int GetSigninNum() const;
  void AddSigninNum();
  /// The time until local midnight.
  std::string GetNextSigninTime() const;

  // The pet.
  int GetPetFoodNum() const;
  void AddPetFoodNum(int value);
  void RestarFoodNum();
  int GetPetExp() const;
  /// Feeds it all the food.
  void AddPetExp();
  void DelPetExp(int exp);
  int GetPetLevel() const;
  /// The experience that the next level costs.
  int GetAddPetLevelExp() const;
  void AddPetLevel();
  /// `type` is 1 for hats, 2 for garments and 3 for accessories.
  bool GetHavePetClothing(int type, std::string_view key) const;
  void AddPetClothing(int type, std::string_view key);
  std::string GetPetName() const;
  void ChangePetName(const std::string& name);
  int GetTaskNumByKey(PetTask type) const;
  void AddTaskNumByType(PetTask type, int value);

 private:
  void SetSelectProp(int propid, bool picked);

  bool levelStarted_ = false;
};

}  // namespace mirvo
