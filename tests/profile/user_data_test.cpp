/*
 * Checks the player's saved profile: lives, gold, boosters, levels, chests, the pet, daily
 * counters and gift bags. The tests change the profile through shared instances, then move the
 * clock or restart the engine and read it again, so the values must survive in the records. Much
 * of the state depends on time, which is why the tests go right up to a limit and then one second
 * past it. A few tests write or read records directly, to pin down the stored form or to plant
 * damaged values.
 */
#include "profile/user_data.h"

#include <limits>
#include <set>

#include "engine/core/files.h"
#include "engine/core/time.h"
#include "framework/events/global_event.h"
#include "framework/records/count_down.h"
#include "framework/records/stored.h"
#include "profile/user_data_difficult.h"
#include "profile/user_purchase_data.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;

constexpr int kMost = std::numeric_limits<int>::max();
// Fetched once and used by all tests, across restarts too. What a test expects after a restart has
// to come from the records that InitUserData works on.
const auto user = UserData::Instance;
const auto difficult = UserDataDifficult::Instance;
const auto purchases = UserPurchaseData::Instance;

// Launches the game as a fresh player before each test. Every launch makes the countdown manager
// and the listeners again, because a restart takes down the engine they belong to.
class ProfileTest : public EngineTest {
 protected:
  ProfileTest() { Launch(); }

  /// Closes the game and opens it again, with the clock that much later than it was.
  void ComeBackAfter(double seconds) {
    // The time is read before the restart and the difference is made up after it, so the jump is
    // exact whatever the restart does to the clock. Negative seconds set the clock back.
    const std::int64_t left = Clock::UtcMilliseconds();
    Restart();
    Clock::Shift(static_cast<double>(left - Clock::UtcMilliseconds()) / 1000 + seconds);
    Launch();
  }

  // Erases the records before the restart, so that set-up finds nothing and gives a new player's
  // values. The clock keeps its time.
  void NewInstall() {
    RecordManager::CleanAllRecord();
    ComeBackAfter(0);
  }

  // The default of -1 tells a record that was never written from one that holds 0.
  static int IntRecord(std::string_view table, std::string_view key) {
    return RecordManager::GetIntRecord(table, key, -1);
  }

  // Both counts run on through restarts, so a test that wants to count from some point must set
  // them to 0 there.
  int lifeEvents = 0;
  int goldEvents = 0;

 private:
  void Launch() {
    CreateKept<CountDownTimerManager>("CountDowns");
    // The listeners are added before InitUserData, so an event raised during set-up would be
    // counted too.
    GlobalEvent::AddEvent(GameEventEnum::LifeChange, Unowned([this] { ++lifeEvents; }));
    GlobalEvent::AddEvent(GameEventEnum::GoldChange, Unowned([this] { ++goldEvents; }));
    user->InitUserData();
  }
};

// Set-up gives five lives without raising events. If it ran again on the second launch, the two
// lost lives would come back.
TEST_F(ProfileTest, SetUpRunsOnce) {
  EXPECT_EQ(user->GetUserLife(), 5);
  EXPECT_EQ(lifeEvents + goldEvents, 0);
  user->DelUserLife(2);
  ComeBackAfter(0);
  EXPECT_EQ(user->GetUserLife(), 3);
}

TEST_F(ProfileTest, SetUpThatIsCutShortIsDoneAgain) {
  // A save puts a new key last, so the file's order is the order of the writes.
  const std::string file = Files::Read(RecordManager::GetPath("UserData")).value();
  // The InitUserData flag must be written last. If it came earlier, a game killed between the
  // writes would count as set up while some values were missing.
  for (const char* key : {"UserLife", "UserGold", "UserLevel"}) EXPECT_LT(file.find(key), file.find("InitUserData"));

  user->SetUserLife(0);
  user->SetUserGold(700);
  user->SetUserLevel(8);
  // Taking the flag back imitates a set-up that never finished. The next launch gives the lives
  // again but keeps the gold and level it finds.
  RecordManager::SaveRecord("UserData", "InitUserData", false);
  ComeBackAfter(0);
  EXPECT_EQ(user->GetUserLife(), 5);
  EXPECT_EQ(user->GetUserGold(), 700);
  EXPECT_EQ(user->GetUserLevel(), 8);
}

// One life returns every 300 seconds, up to five. After losing 4 and staying away 1000 seconds,
// three full periods give 1 + 3 = 4 lives, and the odd 100 seconds are dropped: the countdown
// starts again at 300. A clock set back by an hour gives no life and also restarts it. Losing 9
// stops at zero lives.
TEST_F(ProfileTest, LivesRefillWhileTheGameIsClosed) {
  constexpr double kPast2038 = 20.0 * 365 * kSecondsPerDay;
  const struct {
    int lost;
    double away;
    int lives, nextIn;
  } cases[] = {{1, 299, 4, 1},    {1, 300, 5, 300},   {1, 700, 5, 300},       {4, 1000, 4, 300},
               {9, 7200, 5, 300}, {2, -3600, 3, 300}, {5, kPast2038, 5, 300}, {2, 310, 4, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    NewInstall();
    user->DelUserLife(c.lost);
    ComeBackAfter(c.away);
    user->UpdataUserLife();
    // The second call must add nothing, or the same time away would be paid out twice.
    user->UpdataUserLife();
    EXPECT_EQ(user->GetUserLife(), c.lives);
    EXPECT_EQ(user->GetLifeCountDown()->GetCurrentTime(), c.nextIn);
    // Refilled lives beyond five are lost, unlike lives given with AddUserLife, which go into the
    // box.
    EXPECT_TRUE(user->GetUserBoxLife().empty());
  }
}

// Time spent with full lives does not count towards a refill. The first loss starts 300 seconds,
// 100 of them pass, and the second loss leaves the remaining 200 alone, which reads 03:20.
TEST_F(ProfileTest, OnlyTheFirstLifeLostRestartsTheRefill) {
  EXPECT_EQ(user->GetLifeCountDown()->GetCurrentTimeMS(), "05:00");
  Clock::Shift(1000);
  user->DelUserLife(1);
  Clock::Shift(100);
  user->DelUserLife(1);
  user->UpdataUserLife();
  EXPECT_EQ(user->GetUserLife(), 3);
  EXPECT_EQ(user->GetLifeCountDown()->GetCurrentTimeMS(), "03:20");
}

TEST_F(ProfileTest, SpareLivesGoIntoTheBox) {
  user->SetUserLife(4);
  user->AddUserLife(3, "Signin");
  user->AddUserLife(1, "Team Life");
  EXPECT_EQ(lifeEvents, 5);
  ComeBackAfter(0);
  EXPECT_EQ(user->GetUserLife(), 5);
  // Each spare life is stored as its id, a "#", its source and a closing "|". Of the three from
  // "Signin" one filled the fifth place, so two are here.
  EXPECT_EQ(RecordManager::GetStringRecord("UserData", "UserBoxLifeStr", ""), "0#Signin|1#Signin|2#Team Life|");

  user->DelUserBoxLife(2);
  user->DelUserBoxLife(0);
  // No life has id 7, so this changes nothing. The next life gets the highest remaining id plus
  // one: with only 1 left that is 2, whereas numbering by size would give a second 1.
  user->DelUserBoxLife(7);
  user->AddUserBoxLife("Win");
  EXPECT_THAT(user->GetUserBoxLife(), ElementsAre(BoxLife{1, "Signin"}, BoxLife{2, "Win"}));

  user->SetUserLife(1);
  // The box holds at most 20, and the huge amount must neither overflow nor be added one by one
  // without end. A life that finds no room still raises one event.
  user->AddUserLife(kMost, "Gift Code");
  lifeEvents = 0;
  user->AddUserLife(1, "Win");
  EXPECT_EQ(user->GetUserLife(), 5);
  EXPECT_EQ(user->GetUserBoxLife().size(), 20u);
  EXPECT_EQ(lifeEvents, 1);

  // Entries without a "#", with an id that is no number, or with nothing in them are skipped, and
  // the sound one after them is still read.
  RecordManager::SaveRecord("UserData", "UserBoxLifeStr", "3|x#Win||4#Level|");
  EXPECT_THAT(user->GetUserBoxLife(), ElementsAre(BoxLife{4, "Level"}));
}

// Time is added in minutes to a fixed end. 15 minutes less 5 gone plus 30 make 40; setting the
// clock back an hour makes that 1:40:00, and half a minute more gives 1:40:30. That is 6030
// seconds, so the period still holds after 6029 and is over one second later.
TEST_F(ProfileTest, InfiniteLifeAddsToWhatIsLeft) {
  EXPECT_EQ(user->GetInfiniteLifeTime(), "00:00:00");
  user->AddInfiniteLifeTime(15);
  ComeBackAfter(300);
  user->AddInfiniteLifeTime(30);
  EXPECT_EQ(user->GetInfiniteLifeTime(), "00:40:00");
  ComeBackAfter(-3600);
  user->AddInfiniteLifeTime(0.5f);
  EXPECT_EQ(user->GetInfiniteLifeTime(), "01:40:30");
  ComeBackAfter(6029);
  EXPECT_TRUE(user->GetInfiniteLife());
  Clock::Shift(1);
  EXPECT_FALSE(user->GetInfiniteLife());

  user->AddInfiniteLifeTime(0);
  EXPECT_FALSE(user->GetInfiniteLife()) << "the old period must not come back";
  // An amount far beyond any date must be limited, and adding to it afterwards must not wrap round
  // into the past.
  user->AddInfiniteLifeTime(1e30f);
  user->AddInfiniteLifeTime(1);
  EXPECT_TRUE(user->GetInfiniteLife());
}

TEST_F(ProfileTest, GoldAndBoostersStayInRange) {
  user->SetUserGold(30);
  EXPECT_EQ(goldEvents, 0);
  user->DelUserGold(50);
  EXPECT_EQ(user->GetUserGold(), 0);
  user->AddUserGold(kMost);
  user->AddUserGold(1);
  EXPECT_EQ(user->GetUserGold(), kMost);
  // DelUserGold and AddUserGold raise one event per call, even when the amount is cut to the
  // range. SetUserGold raises none.
  EXPECT_EQ(goldEvents, 3);

  user->AddUserPropByID(2, 1);
  user->DelUsePropByID(2);
  user->DelUsePropByID(2);
  EXPECT_EQ(IntRecord("UserData", "UserPropByID_2"), 0);
  // Only the use that really took a booster counts for the day's pet task; the second found none.
  // The table name carries the month and day of the test clock.
  EXPECT_EQ(IntRecord("PetTask_3_7", "TaskNum_7"), 1);
  user->AddUserPropByID(2, kMost);
  user->AddUserPropByID(2, kMost);
  EXPECT_EQ(user->GetUserPropByID(2), kMost);

  // Ids 0 and 4 cannot be selected, and trying 4 does not clear the choice of 3.
  for (const int id : {0, 3, 4}) user->SelectProp(id);
  for (int id = 0; id <= 4; ++id) EXPECT_EQ(user->GetSelectProp(id), id == 3);
}

// A level record below none would have the game play a level below the first, which has no file.
TEST_F(ProfileTest, AStoredLevelBelowNoneReadsAsNone) {
  RecordManager::SaveRecord(UserData::kTable, "UserLevel", -3);
  EXPECT_EQ(user->GetUserLevel(), 0);
  // The level to play is the one after the last passed, so no level passed gives 0 + 1.
  EXPECT_EQ(user->GetUserSelectLevel(), 1);
  EXPECT_EQ(user->GetBGIndex(), 1);
}

TEST_F(ProfileTest, LevelsSetTheBackgroundAndTheFirstPurchaseOffer) {
  const StoredCountDown offer{"FirstPurchaseBonus"};
  user->SetUserLevel(10);
  EXPECT_FALSE(offer.Find());
  for (int passed = 0; passed < 2; ++passed) {
    user->AddUserLevel();
    // Passing level 11 starts the offer at seven days, 604800 seconds. Passing level 12 a thousand
    // seconds later sets it back to the full time.
    EXPECT_EQ(offer.SecondsLeft(), 604800);
    Clock::Shift(1000);
  }

  // Pairs of a level and its background, mostly on both sides of a change, such as 19 and 20 or
  // 899 and 900. From 1300 on the last background, 14, stays.
  const std::pair<int, int> backgrounds[] = {{0, 1},     {19, 1},    {20, 2},   {59, 2},   {60, 3},
                                             {99, 3},    {100, 4},   {899, 11}, {900, 12}, {1100, 13},
                                             {1299, 13}, {1300, 14}, {2500, 14}};
  for (const auto& [level, index] : backgrounds) {
    user->SetUserLevel(level);
    EXPECT_EQ(user->GetBGIndex(), index) << level;
  }
  // The loop left the level at 2500. Adding one brings it down to the top level, 2000, and the
  // level to play stops there too instead of going to 2001.
  user->AddUserLevel();
  EXPECT_EQ(user->GetUserLevel(), 2000);
  EXPECT_EQ(user->GetUserSelectLevel(), 2000);

  user->AddUserStageLevel();
  ComeBackAfter(0);
  EXPECT_EQ(user->GetUserStageLevel(), 1);
  // The stage level outlasts a plain restart but starts again from 0 when the game's version
  // changes.
  device.version += ".1";
  ComeBackAfter(0);
  EXPECT_EQ(user->GetUserStageLevel(), 0);
}

// Both wins count, but only the one at level 50 counts for the streak, which starts there. While
// isDifficultLevel is set, a win adds nothing to these counts, and a loss goes under a key of its
// own, still numbered by the main chain's next level, 51. The difficult chain stops at 20.
TEST_F(ProfileTest, DifficultLevelsLeaveTheMainChainAlone) {
  for (const int level : {49, 50}) {
    user->SetUserLevel(level);
    user->GameWin(3);
    user->AddWinningStreak();
  }
  difficult->isDifficultLevel = true;
  user->GameWin(3);
  user->GameLose();
  EXPECT_EQ(user->GetNowWinningStreak(), 1);
  EXPECT_EQ(IntRecord("UserData", "GameWin"), 2);
  EXPECT_EQ(purchases->GetTodayWinNum(), 2);
  EXPECT_EQ(IntRecord("UserData", "DifficultLoseNumByLevel_51"), 1);
  EXPECT_EQ(user->GetLoseNumByLevel(), 0);

  difficult->SetUserLevel(25);
  difficult->AddUserLevel();
  EXPECT_EQ(difficult->GetUserLevel(), 20);
  EXPECT_EQ(difficult->GetUserSelectLevel(), 20);
  EXPECT_EQ(user->GetUserLevel(), 50);

  difficult->isDifficultLevel = false;
  user->GameLose();
  EXPECT_FALSE(user->gameWin);
  EXPECT_EQ(user->GetNowWinningStreak(), 0);
  EXPECT_EQ(IntRecord("UserData", "GameWin"), 0);
  EXPECT_EQ(IntRecord("UserData", "LoseNumByLevel_51"), 1);
  // The day's losses include both the difficult one and the one in the main chain.
  EXPECT_EQ(user->GetGameLoseNum(), 2);
}

TEST_F(ProfileTest, StarAndLevelChestsComeRound) {
  for (int star = 0; star < 23; ++star) {
    EXPECT_EQ(user->CanUseStarBox(), star >= 20);
    user->AddUserStarBox();
  }
  // Opening the chest costs 20 stars, so 23 leave 3. A second opening with only 3 goes to 0, not
  // below.
  for (const int left : {3, 0}) {
    user->UseStarBox();
    EXPECT_EQ(user->GetUserStarBox(), left);
  }

  // The first level chest is due at 9, and AddNexMagicBoxLevel moves the next one to 19. One level
  // earlier it must not be ready.
  for (const int level : {9, 19}) {
    user->SetUserLevel(level - 1);
    EXPECT_FALSE(user->GetCanUseMgicBox());
    user->AddUserLevel();
    EXPECT_TRUE(user->GetCanUseMgicBox());
    user->AddNexMagicBoxLevel();
  }
}

// The chest first appears at level 24 and runs for seven days. Nine keys do not save it: it closes
// when the time is up, loses its keys and is next due at 50. With ten keys it is still open after
// thirty days.
TEST_F(ProfileTest, TheLimitedTimeChestEndsUnlessItHasAllItsKeys) {
  const auto collectAndLeave = [this](int keys, int seconds) {
    // UpXianshibaoxiang is called on both sides of the absence, first to open a chest that is due
    // and then to close one that ran out.
    user->UpXianshibaoxiang();
    for (int key = 0; key < keys; ++key) user->AddXianshibaoxiangYaoshiNum();
    ComeBackAfter(seconds);
    user->UpXianshibaoxiang();
  };
  user->SetUserLevel(23);
  collectAndLeave(0, 9 * kSecondsPerDay);
  EXPECT_FALSE(user->GetXianshibaoxiangOpen());

  user->AddUserLevel();
  EXPECT_TRUE(user->ShowXianshibaoxian());
  // Setting the clock back four days must not lengthen the period. It runs seven days from the new
  // time, so one second is left after seven days less one second.
  collectAndLeave(9, -4 * kSecondsPerDay);
  collectAndLeave(0, 7 * kSecondsPerDay - 1);
  EXPECT_EQ(user->GetXianshibaoxiangTime(), "00:00:01");
  collectAndLeave(0, 1);
  EXPECT_FALSE(user->GetXianshibaoxiangOpen());
  EXPECT_EQ(user->GetNextXinshibaoxiang(), 50);
  EXPECT_EQ(user->GetXianshibaoxiangYaoshiNum(), 0);

  user->SetUserLevel(49);
  collectAndLeave(10, 30 * kSecondsPerDay);
  EXPECT_TRUE(user->GetXianshibaoxiangOpen());
}

// Each unit is worth 200 gold, so the 3 added at level 35 make 600, while those at 34 bring
// nothing. The bank is full at 6000, even for an amount whose product would overflow.
TEST_F(ProfileTest, ThePiggyBankFillsUnlessItIsLocked) {
  for (const int level : {34, 35}) {
    user->SetUserLevel(level);
    user->AddJinzhuGold(3);
  }
  EXPECT_EQ(user->GetJinzhuGold(), 600);
  user->AddJinzhuGold(kMost);
  EXPECT_EQ(user->GetJinzhuGold(), 6000);

  user->SetJinzhuWindowOpen();
  user->DelJinzhuGold();
  user->SetJinzhuLock();
  ComeBackAfter(kSecondsPerDay);
  user->SetJinzhuLock();
  // One second before the lock ends: it ends three days after the first SetJinzhuLock and two
  // after the second. Gold added until then is lost, so only the later unit counts.
  ComeBackAfter(2 * kSecondsPerDay - 1);
  user->AddJinzhuGold(3);
  EXPECT_FALSE(user->GetJinzhuShow());
  EXPECT_FALSE(user->GetJinzhuWindowOpen());
  Clock::Shift(1);
  user->AddJinzhuGold(1);
  EXPECT_EQ(user->GetJinzhuGold(), 200);
  EXPECT_TRUE(user->GetJinzhuWindowOpen());
}

TEST_F(ProfileTest, CountersOfTheDayFollowTheLocalDate) {
  const struct {
    void (UserData::*add)();
    int (UserData::*get)() const;
    const char *table, *key;
  } counters[] = {
      {&UserData::AddPlayADNum, &UserData::GetPlayADNum, "NoADS", "PlayWindow_3_7"},
      {&UserData::AddRePlayADNum, &UserData::GetRePlayADNum, "NoADS", "RePlayWindow_3_7"},
      {&UserData::AddBuyMoveADNum, &UserData::GetBuyMoveADNum, "NoADS", "BuyMoveWindow_3_7"},
      {&UserData::AddBuyLivesADNum, &UserData::GetBuyLivesADNum, "NoADS", "BuyLivesWindow_3_7"},
      {&UserData::AddWinADStar, &UserData::GetWinADStarNum, "UserData", "UserWinADStar_3_7"},
      {&UserData::AddGameWinNum, &UserData::GetGameWinNum, "GameWinNum", "Win_3_7"},
      {&UserData::AddGameLoseNum, &UserData::GetGameLoseNum, "GameWinNum", "Lose_3_7"},
      {&UserData::AddChristmasNum, &UserData::GetChristmasNum, "Christmas", "ChristmasNum_3_7"},
  };
  user->AddPlayADNum();
  EXPECT_EQ(user->GetPlayADNum(), 0) << "videos are not counted without no-ads";
  user->SetNoADS();
  for (const auto& counter : counters) {
    (*user.*counter.add)();
    EXPECT_EQ(IntRecord(counter.table, counter.key), 1) << counter.key;
  }

  // To the day's last second, past midnight, back again, and on by a year.
  const std::pair<int, int> jumps[] = {{15 * kSecondsPerHour - 1, 1}, {1, 0}, {-1, 1}, {365 * kSecondsPerDay, 1}};
  // The clock starts at 09:00, so the first jump reaches 23:59:59. The keys hold month and day but
  // no year, which is why 365 days on, on the same date, the count is 1 again.
  for (const auto& [seconds, count] : jumps) {
    ComeBackAfter(seconds);
    for (const auto& counter : counters) EXPECT_EQ((*user.*counter.get)(), count) << counter.key << " " << seconds;
  }
}

// The wait of 120 seconds applies from the first launch and again after each video, and it goes on
// while the game is closed. The stored reward is good only for its own day, so on the second day
// it reads as empty though a video can be played.
TEST_F(ProfileTest, FreeVideosWaitTwoMinutes) {
  EXPECT_FALSE(user->GetCanPlayVideo());
  EXPECT_EQ(user->GetPlayVideoTimeByADSWindow(), "02:00");
  user->SetADSWindowRandmoReward("8|50");
  Clock::Shift(120);
  for (int day = 0; day < 2; ++day) {
    EXPECT_EQ(user->GetADSWindowRandmoReward(), day == 0);
    EXPECT_EQ(user->GetADSWindosRewards(), day == 0 ? "8|50" : "");
    EXPECT_TRUE(user->GetCanPlayVideo());
    user->AddPlayVideoCountByADSWindow();
    ComeBackAfter(119);
    EXPECT_FALSE(user->GetCanPlayVideo());
    Clock::Shift(1);
    EXPECT_TRUE(user->GetCanPlayVideo());
    ComeBackAfter(kSecondsPerDay);
  }
}

TEST_F(ProfileTest, SignInMovesOnByClaimsNotByDates) {
  user->SetTodySignin();
  ComeBackAfter(15 * kSecondsPerHour - 30);
  EXPECT_TRUE(RecordManager::GetBoolRecord("UserData", "SigninDay2024_3_7", false));
  EXPECT_TRUE(user->GetTodaySinin());
  EXPECT_EQ(user->GetNextSigninTime(), "00:00:30");
  Clock::Shift(30);
  // At midnight the time to the next sign-in is a whole day, not zero.
  EXPECT_EQ(user->GetNextSigninTime(), "24:00:00");
  // A year away neither skips a day nor breaks the row: each claim moves on by one, and after 7
  // comes 1.
  for (const int day : {2, 3, 4, 5, 6, 7, 1}) {
    ComeBackAfter(365 * kSecondsPerDay);
    EXPECT_FALSE(user->GetTodaySinin());
    EXPECT_EQ(user->GetSigninNum(), day);
    user->SetTodySignin();
  }
}

// One AddPetExp turns all four pieces of food into experience. Each AddPetLevel then rises by one
// level at most, and the third call finds too little, so the pet stays at 3 with 10 left over.
TEST_F(ProfileTest, ThePetGrowsOneLevelAtATime) {
  user->AddPetFoodNum(4);
  user->AddPetExp();
  for (const int level : {2, 3, 3}) {
    user->AddPetLevel();
    EXPECT_EQ(user->GetPetLevel(), level);
  }
  EXPECT_EQ(user->GetPetExp(), 10);
  EXPECT_EQ(user->GetPetFoodNum(), 0);
  RecordManager::SaveRecord("Pet", "PetLevel", 16);
  EXPECT_EQ(user->GetAddPetLevelExp(), 400);

  for (const int type : {0, 2, 4}) user->AddPetClothing(type, "A1");
  for (int type = 0; type <= 4; ++type) EXPECT_EQ(user->GetHavePetClothing(type, "A1"), type == 2);
}

// A player who has spent nothing gets bags 1 and 2, and also 3 and 4 once there are both 1000 gold
// and 15 boosters; one short of either is not enough. After spending, the amount decides instead:
// 10 still gives 3 and 4, 10.5 gives 4 and 5, and a big purchase gives 5 and 6.
TEST_F(ProfileTest, GiftBagsSuitThePlayerAndChangeDaily) {
  const struct {
    int gold, boosters;
    float spent;
    bool bigPurchase;
    std::set<int> bags;
  } cases[] = {{999, 15, 0, false, {1, 2}},  {1000, 14, 0, false, {1, 2}}, {1000, 15, 0, false, {1, 2, 3, 4}},
               {0, 0, 10.0f, false, {3, 4}}, {0, 0, 10.5f, false, {4, 5}}, {0, 0, 19.99f, true, {5, 6}}};
  for (const auto& c : cases) {
    NewInstall();
    user->SetUserGold(c.gold);
    user->AddUserPropByID(6, c.boosters);
    purchases->AddPurchaseNum(c.spent);
    if (c.bigPurchase) purchases->SetPurchase10Above();
    std::set<int> offered;
    for (int day = 0, last = 0; day < 20; ++day) {
      Clock::Shift(kSecondsPerDay);
      const int bag = purchases->GetGiftBagID();
      // std::exchange hands back yesterday's bag while storing today's, so the check fails if a
      // bag comes two days running. Twenty days give every suitable bag time to turn up.
      EXPECT_NE(bag, std::exchange(last, bag));
      offered.insert(bag);
    }
    EXPECT_EQ(offered, c.bags);
  }
}

TEST_F(ProfileTest, GiftBagsRunOut) {
  user->SetUserLevel(10);
  EXPECT_FALSE(purchases->GetTodyGiftBagOpen());
  user->AddUserLevel();
  const int first = purchases->GetGiftBagID();
  ComeBackAfter(60);
  EXPECT_EQ(purchases->GetGiftBagID(), first);
  EXPECT_TRUE(purchases->GetTodyGiftBagOpen());
  purchases->SetBuyGiftBagByID(first);
  EXPECT_FALSE(purchases->GetTodyGiftBagOpen());

  // A new player is offered only bags 1 and 2. With one bought, the other has to come every day,
  // even twice in a row.
  const int other = first == 1 ? 2 : 1;
  for (int day = 0; day < 2; ++day) {
    ComeBackAfter(kSecondsPerDay);
    EXPECT_EQ(purchases->GetGiftBagID(), other);
  }
  purchases->SetBuyGiftBagByID(other);
  ComeBackAfter(kSecondsPerDay);
  // With both bought, the first call of the day gives 0 and the next -1, and neither counts as an
  // open offer.
  EXPECT_EQ(purchases->GetGiftBagID(), 0);
  EXPECT_EQ(purchases->GetGiftBagID(), -1);
  EXPECT_FALSE(purchases->GetTodyGiftBagOpen());
}

}  // namespace
}  // namespace mirvo
