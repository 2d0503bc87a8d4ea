/*
 * Keeps the player's daily counts of watched videos and the state of the free rewards window in
 * stored records. Four of the counts go up only once the no-ads flag is set, while the star and
 * free reward videos are counted for everyone. The free rewards part joins a count, a countdown
 * whose name comes from that count, a drawn mark and a reward list. Adding a video therefore also
 * decides which countdown the later questions look at.
 */
#include "profile/user_data.h"

#include "framework/records/stored.h"

namespace mirvo {
namespace {

const Stored<bool> kNoAds{"NoADS", "isNoADS"};
const StoredFamily<int> kPlayVideos{"NoADS", "PlayWindow_"};
const StoredFamily<int> kReplayVideos{"NoADS", "RePlayWindow_"};
const StoredFamily<int> kBuyMoveVideos{"NoADS", "BuyMoveWindow_"};
const StoredFamily<int> kBuyLivesVideos{"NoADS", "BuyLivesWindow_"};
const StoredFamily<int> kStarVideos{UserData::kTable, "UserWinADStar_"};

constexpr const char* kFreeRewardsTable = "ADSWindow";
const StoredFamily<int> kFreeVideos{kFreeRewardsTable, "PlayVideoCount_"};
const StoredFamily<bool> kFreeRewardsDrawn{kFreeRewardsTable, "GetADSWindowRandmoReward_"};
const StoredFamily<std::string> kFreeRewards{kFreeRewardsTable, "ADSWindowRandmoReward_"};

// Without the no-ads flag nothing is written, so these counts grow only for players who have it.
void CountLimitedVideo(const StoredFamily<int>& videos) {
  if (kNoAds.Get()) videos.Today().Add(1);
}

/// Waits go by the count of videos alone, not by the day, so only a player's very first video has one before it.
StoredCountDown FreeVideoWait() {
  // The count is read again at each call, so the name moves on as soon as a video is counted:
  // after two videos today it is PlayVideoTime_2.
  return {fmt::format("PlayVideoTime_{}", kFreeVideos.Today().Get()), UserData::GetADSWindowCountDownTime()};
}

}  // namespace

bool UserData::GetNoADS() const { return kNoAds.Get(); }
void UserData::SetNoADS() { kNoAds.Set(true); }

int UserData::GetPlayADNum() const { return kPlayVideos.Today().Get(); }
void UserData::AddPlayADNum() { CountLimitedVideo(kPlayVideos); }
int UserData::GetRePlayADNum() const { return kReplayVideos.Today().Get(); }
void UserData::AddRePlayADNum() { CountLimitedVideo(kReplayVideos); }
int UserData::GetBuyMoveADNum() const { return kBuyMoveVideos.Today().Get(); }
void UserData::AddBuyMoveADNum() { CountLimitedVideo(kBuyMoveVideos); }
int UserData::GetBuyLivesADNum() const { return kBuyLivesVideos.Today().Get(); }
void UserData::AddBuyLivesADNum() { CountLimitedVideo(kBuyLivesVideos); }
int UserData::GetWinADStarNum() const { return kStarVideos.Today().Get(); }
void UserData::AddWinADStar() { kStarVideos.Today().Add(1); }

int UserData::GetPlayVideoCountByADSWindow() const { return kFreeVideos.Today().Get(); }

void UserData::AddPlayVideoCountByADSWindow() {
  // Counting comes first, so that the wait restarted next is the one for the new count. From 0
  // videos this starts PlayVideoTime_1, which GetCanPlayVideo then looks up; the other order would
  // restart PlayVideoTime_0.
  kFreeVideos.Today().Add(1);
  FreeVideoWait().Restart();
}

std::string UserData::GetPlayVideoTimeByADSWindow() { return FreeVideoWait().Get()->GetCurrentTimeMS(); }

bool UserData::GetCanPlayVideo() const {
  const std::shared_ptr<CountDown> wait = FreeVideoWait().Find();
  // A countdown that is not found counts as a wait that is not over.
  return wait && wait->IsTimeUp();
}

bool UserData::GetADSWindowRandmoReward() const { return kFreeRewardsDrawn.Today().Get(); }

void UserData::SetADSWindowRandmoReward(const std::string& rewards) {
  // One reading of the date, or midnight could leave a day marked as drawn without a list.
  const std::string day = DaySuffix();
  // The list goes in before the mark, so a day that got only the first write still counts as
  // undrawn.
  kFreeRewards.For(day).Set(rewards);
  kFreeRewardsDrawn.For(day).Set(true);
}

std::string UserData::GetADSWindosRewards() const { return kFreeRewards.Today().Get(); }
// Replaces today's list and leaves the drawn mark as it is.
void UserData::SetADSWindosRewards(const std::string& rewards) { kFreeRewards.Today().Set(rewards); }
// The counts, marks and lists of free rewards share this table and go together; the no-ads flag
// and the other video counts are stored elsewhere.
void UserData::DelADSWindow() { RecordManager::CleanRecord(kFreeRewardsTable); }

}  // namespace mirvo
