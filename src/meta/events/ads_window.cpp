/*
 * Draws the day's rewards for the videos, shows them, and steps the window through its videos one
 * at a time. OnOpen takes the stored or freshly drawn reward string, splits it into icons, amounts
 * and a table number, and hides every row's marks. OfferNext then sets the watched rows and the
 * next one from the count of videos watched, on opening and again on Update. ShowLocks has to
 * follow it, because it reads the states OfferNext leaves. The table number also picks the ad
 * placement that a click reports and plays.
 */
#include "meta/events/ads_window.h"

#include "config/reward_tables.h"
#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "platform/ads_sdk_mgr.h"
#include "profile/reward_obj.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

using enum ConfigADSWindowType;

constexpr int kTables = 3;
// Reaching a threshold counts as rich, since the tests are strict: 1000 gold or 10 boosters of a
// group already pass.
constexpr int kRichGold = 1000, kRichBoosters = 10;

struct ADSWindowReward {
  int pos, id1, num1, id2, num2;
};

/// The candidates of each table (by index 0 to 2) for each video (0 to 2).
using Candidates = std::array<std::array<std::vector<ADSWindowReward>, ADSWindow::kVideos>, kTables>;

Candidates ReadCandidates() {
  Candidates candidates;
  for (const DataConfigADSWindow::Row& row : DataConfigADSWindow::Instance->Rows()) {
    const int video = row.Int(pos);
    // Keeps the index video - 1 below within 0 to 2.
    if (video < 1 || video > ADSWindow::kVideos) continue;
    // Any type but the first two falls to the third table.
    const int table = row[type] == "type1" ? 0 : row[type] == "type2" ? 1 : 2;
    // Only the last video pays a second reward.
    const bool isLast = video == ADSWindow::kVideos;
    candidates[table][video - 1].push_back(
        {video, row.Int(id1), row.Int(num1), isLast ? row.Int(id2) : 0, isLast ? row.Int(num2) : 0});
  }
  return candidates;
}

// Sums three consecutive ids: a firstId of 4 counts 4, 5 and 6.
int BoostersOf(const UserData& player, int firstId) {
  return player.GetUserPropByID(firstId) + player.GetUserPropByID(firstId + 1) + player.GetUserPropByID(firstId + 2);
}

// The size itself is no valid index, so this relies on Int leaving out its upper bound. The result
// points into the list, which must outlive it; an empty list makes at() throw.
const ADSWindowReward& Draw(const std::vector<ADSWindowReward>& list) {
  return list.at(static_cast<std::size_t>(Random::Game().Int(0, static_cast<int>(list.size()))));
}

void ShowReward(Ref<Image> icon, Ref<Text> text, std::string_view reward) {
  const std::vector<std::string_view> parts = Split(reward, '|');
  icon->sprite = RewardObj::Icon(ParseNumber<int>(parts.at(0)).value_or(0));
  text->SetText(fmt::format("+{}", parts.at(1)));
}

}  // namespace

MIRVO_COMPONENT(ADSWindow);

void ADSWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(icon1, icon2, icon3_1, icon3_2, iconText1, iconText2, iconText3_1, iconText3_2, rewardImage1,
               rewardImage2, rewardImage3, freeBtn1, freeBtn2, freeBtn3, timeImage1, timeImage2, timeImage3, timeText1,
               timeText2, timeText3, lockImage1, lockImage2, lockImage3);
  MIRVO_HANDLERS(OnClickFreeADS);
}

// The first shortage found decides, in this order. With 1500 gold, 12 of ids 4 to 6 and 3 of ids 1
// to 3, the answer is table 3.
int ADSWindow::RewardTableOf(const UserData& player) {
  if (player.GetUserGold() < kRichGold) return 1;
  if (BoostersOf(player, 4) < kRichBoosters) return 2;
  if (BoostersOf(player, 1) < kRichBoosters) return 3;
  return Random::Game().Int(0, 1000) < 500 ? 2 : 3;
}

std::string ADSWindow::GetReward() {
  UserData& player = *UserData::Instance;
  if (player.GetADSWindowRandmoReward()) return player.GetADSWindosRewards();

  const int table = RewardTableOf(player);
  const Candidates candidates = ReadCandidates();
  // Tables count from 1, the candidates from 0.
  const auto& lists = candidates[table - 1];
  const ADSWindowReward& first = Draw(lists[0]);
  const ADSWindowReward& second = Draw(lists[1]);
  const ADSWindowReward& third = Draw(lists[2]);
  std::string rewards = fmt::format("{}|{}#{}|{}#{}|{}#{}|{}#{}", first.id1, first.num1, second.id1, second.num1,
                                    third.id1, third.num1, third.id2, third.num2, table);
  player.SetADSWindowRandmoReward(rewards);
  return rewards;
}

void ADSWindow::OnOpen() {
  const std::string rewards = GetReward();
  Logger::Info("reward  === {}", rewards);
  const std::vector<std::string_view> parts = Split(rewards, '#');
  ShowReward(icon1, iconText1, parts.at(0));
  ShowReward(icon2, iconText2, parts.at(1));
  ShowReward(icon3_1, iconText3_1, parts.at(2));
  ShowReward(icon3_2, iconText3_2, parts.at(3));
  // Must be set before OfferNext, which may call PlaceVideo. An unreadable number gives 0, and
  // PlaceVideo then leaves the placement unchanged.
  rewardTable = ParseNumber<int>(parts.at(4)).value_or(0);

  // The window is kept between openings, so whatever the last one showed is put away first.
  for (const Videos& part : {Claimed(), Buttons(), Rests()}) {
    // A hidden button also makes OfferNext work out the placement again, with the table just read.
    for (const Ref<Object>& shown : part) shown->SetActive(false);
  }
  OfferNext(UserData::Instance->GetPlayVideoCountByADSWindow());
  ShowLocks();
}

void ADSWindow::Update() {
  OfferNext(UserData::Instance->GetPlayVideoCountByADSWindow());
  ShowLocks();
}

void ADSWindow::ShowLocks() {
  const Videos claimed = Claimed(), buttons = Buttons(), rests = Rests();
  const Videos locks{lockImage1, lockImage2, lockImage3};
  for (int video = 0; video < kVideos; ++video)
    locks[video]->SetActive(!claimed[video]->IsActive() && !buttons[video]->IsActive() && !rests[video]->IsActive());
}

void ADSWindow::OfferNext(int watched) {
  // Only a damaged record counts below none.
  watched = std::max(watched, 0);
  const Videos claimed = Claimed(), buttons = Buttons(), rests = Rests();
  for (int video = 0; video < std::min(watched, kVideos); ++video) {
    claimed[video]->SetActive(true);
    buttons[video]->SetActive(false);
    rests[video]->SetActive(false);
  }
  // With all videos watched there is no next row, and the indexing below would run past the
  // arrays.
  if (watched >= kVideos) return;

  UserData& player = *UserData::Instance;
  const Ref<Object> button = buttons[watched], rest = rests[watched];
  if (!player.GetCanPlayVideo()) {
    button->SetActive(false);
    rest->SetActive(true);
    std::array{timeText1, timeText2, timeText3}[watched]->SetText(player.GetPlayVideoTimeByADSWindow());
    return;
  }
  claimed[watched]->SetActive(false);
  // The placement changes only as the button appears, not on each Update.
  if (!button->IsActive()) {
    PlaceVideo(watched + 1);
    button->SetActive(true);
  }
  rest->SetActive(false);
}

// Relies on the enum running table by table within each video. Video 2 with table 3 lies 1 * 3 + 3
// - 1 = 5 places after the first.
void ADSWindow::PlaceVideo(int video) {
  if (rewardTable < 1 || rewardTable > kTables) return;
  const int first = static_cast<int>(EMAdLocaltion::adswindows1_1);
  adLocaltion = static_cast<EMAdLocaltion>(first + (video - 1) * kTables + rewardTable - 1);
}

// One handler serves all the buttons, since adLocaltion already names the video on offer. It pays
// nothing itself.
void ADSWindow::OnClickFreeADS() {
  AdsSdkMgr::ReportClick(adLocaltion);
  AdsSdkMgr::Instance->ShowRewardVideo(adLocaltion);
}

}  // namespace mirvo
