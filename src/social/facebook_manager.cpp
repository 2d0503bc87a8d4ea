#include "social/facebook_manager.h"

#include <random>

#include <fmt/format.h>

#include "engine/application.h"
#include "engine/core/time.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/app/game_entry.h"
#include "framework/language/game_text.h"
#include "framework/records/record_manager.h"
#include "framework/records/stored.h"
#include "framework/singleton.h"
#include "framework/ui/ui_manager.h"
#include "profile/user_data.h"
#include "profile/user_data_difficult.h"
#include "services/service.h"
#include "services/social_network.h"
#include "social/db_manager.h"
#include "social/leaderboard_manager.h"
#include "social/team_manager.h"

namespace mirvo {
namespace {

/// The social id of the last login on this device, kept after a log-out.
const Stored<std::string> kFacebookId{"Team", "facebookID"};
/// This device's copy of the record's token. A device that never wrote one reads `kNoToken`, and matches no record,
/// so that it asks before it overwrites a backup that is there.
constexpr int kNoToken = -1;
const Stored<int> kRandomId{"Facebook", "RandomID", kNoToken};

// What a restore stores directly, beside the profile's setters.
const StoredFamily<int> kBoosters{UserData::kTable, "UserPropByID_"};
const Stored<int> kLevelChest{UserData::kTable, "NexMagicBoxLevel"};
const Stored<int> kStarChest{UserData::kTable, "StarBox"};
const Stored<int> kKeyChest{"Activity", "NextXinshibaoxiang"};

SocialNetwork& Network() { return Service<SocialNetwork>(); }
bool NetworkReady() { return GameEntry::Instance && GameEntry::Instance->isFacebookInit; }

/// The root of the cloud database, or an empty one while it has not been found usable.
CloudRef Root() { return DBManager::Instance ? DBManager::Instance->dbRef : CloudRef(); }

/// Today's local date as the backup shows it: 5.3.2026.
std::string Today() {
  const DateTime now = Clock::LocalNow();
  return fmt::format("{}.{}.{}", now.day, now.month, now.year);
}

void CopyBoosters(FaceBookUser& backup) {
  const UserData& player = *UserData::Instance;
  int* const counts[] = {&backup.prop1, &backup.prop2, &backup.prop3, &backup.prop4, &backup.prop5, &backup.prop6};
  for (int id = 1; int* count : counts) *count = player.GetUserPropByID(id++);
}

/// Everything the backup keeps, from the profile as it stands.
void CopyProfile(FaceBookUser& backup) {
  const UserData& player = *UserData::Instance;
  backup.level = player.GetUserLevel();
  backup.difficultLevel = UserDataDifficult::Instance->GetUserLevel();
  backup.gold = player.GetUserGold();
  CopyBoosters(backup);
  backup.nextLevelBox = player.GetNexMagicBoxLevel();
  backup.nextStarBox = player.GetUserStarBox();
  backup.nextXianshiBox = player.GetNextXinshibaoxiang();
}

}  // namespace

MIRVO_STARTUP_HOOK(FacebookManager, Init);
MIRVO_COMPONENT(FacebookManager);
MIRVO_COMPONENT(LoadArchiveWindow);

void FacebookManager::Init() { Instance = CreateKept<FacebookManager>("[FacebookManager]"); }

bool FacebookManager::IsLoggedIn() { return Network().IsLoggedIn(); }

void FacebookManager::OnFacebookLogin(Firebase_EventName entrance) {
  if (!NetworkReady() || !Instance) return;
  Instance->m_entrance = entrance;
  Network().LogInWithReadPermissions({"public_profile", "user_friends", "email"},
                                     {Instance.Get(), &FacebookManager::AuthCallback});
}

void FacebookManager::AuthCallback(const SocialResult& /*result*/) {
  // A cancelled or failed login leaves nobody logged in, and says nothing.
  if (!Network().IsLoggedIn()) return;
  if (!fbUser) {
    const std::string id = Network().UserId();
    kFacebookId.Set(id);
    // The team feature's record learns the account, in both of its copies that list players.
    const CloudRef root = Root();
    if (root && TeamManager::Instance && TeamManager::Instance->firebaseUser) {
      User& user = *TeamManager::Instance->firebaseUser;
      user.facebookID = id;
      root.Child("Users").Child(user.uid).UpdateWhileThere({{"facebookID", id}});
      const std::string regional = RegionUsersPath(user.region);
      if (regional != "Users") root.Child(regional).Child(user.uid).UpdateWhileThere({{"facebookID", id}});
    }
    InitMyInfo();
  }
  if (m_entrance == Firebase_EventName::Setting_FB_Bind || m_entrance == Firebase_EventName::Board_FB_Bind) {
    Report(m_entrance);
  }
}

void FacebookManager::LogoutFacebook() {
  Network().LogOut();
  if (Instance) Instance->fbUser.reset();
}

void FacebookManager::InitMyInfo() {
  const std::string id = kFacebookId.Get();
  const CloudRef root = Root();
  if (id.empty() || !root) return;
  root.Child("Facebook").Child(id).Get(_actionQueue.HandOver([this](CloudOutcome outcome, const CloudSnapshot& node) {
    if (outcome == CloudOutcome::Completed) OnBackupRead(node);
  }));
}

void FacebookManager::OnBackupRead(const CloudSnapshot& node) {
  if (!node.Exists()) return GetLoaclData();
  // A record that does not read as one (logged by `ReadRecord`) is neither restored from nor written over: the backup
  // stays off in this run, as after a failed read, and what the cloud holds is kept.
  std::optional<FaceBookUser> record = ReadRecord<FaceBookUser>(node);
  if (!record) return;
  serverFbUser = std::move(record);
  const int token = kRandomId.Get();
  if (token != kNoToken && serverFbUser->randomid == token) return GetLoaclData();
  UIManager::OpenUIWindow<LoadArchiveWindow>();
}

void FacebookManager::DrawToken() {
  // Not from the game's stream: that is seeded alike wherever a run is replayed, and two devices must differ.
  std::random_device device;
  fbUser->randomid = std::uniform_int_distribution<int>(0, kTokenCount - 1)(device);
  kRandomId.Set(fbUser->randomid);
}

void FacebookManager::Upload() const {
  const CloudRef root = Root();
  if (!fbUser || !root) return;
  root.Child("Facebook").Child(fbUser->id).SetJson(ToJson(*fbUser));
}

void FacebookManager::GetLoaclData() {
  FaceBookUser backup{.id = kFacebookId.Get(), .name = "You"};
  fbUser = backup;
  DrawToken();
  CopyProfile(*fbUser);
  fbUser->uptime = Today();
  Upload();
  serverFbUser = fbUser;
  if (LeaderboardFriends::Instance) LeaderboardFriends::Instance->InitLeaderboardFriends();
}

void FacebookManager::GetServerData() {
  if (!serverFbUser) return;
  fbUser = serverFbUser;
  const FaceBookUser restored = *fbUser;
  // The restored progress and the token that says this device wrote the record are stored as one, before anything is
  // uploaded or the scene changes: a kill on the way keeps either all of it or the device as it was, and the uploads
  // that the setters would make wait until every value is in place.
  restoring_ = true;
  try {
    RecordManager::Atomically([&] {
      DrawToken();
      UserData& player = *UserData::Instance;
      player.SetUserLevel(restored.level);
      UserDataDifficult::Instance->SetUserLevel(restored.difficultLevel);
      player.SetUserGold(restored.gold);
      const int counts[] = {restored.prop1, restored.prop2, restored.prop3,
                            restored.prop4, restored.prop5, restored.prop6};
      for (int id = 1; const int count : counts) kBoosters.For(id++).Set(count);
      kLevelChest.Set(restored.nextLevelBox);
      kStarChest.Set(restored.nextStarBox);
      kKeyChest.Set(restored.nextXianshiBox);
    });
  } catch (...) {
    restoring_ = false;
    throw;
  }
  restoring_ = false;
  // What the profile made of the values (the last level at most, no negative gold) is what the record keeps.
  CopyProfile(*fbUser);
  fbUser->uptime = Today();
  Upload();
  serverFbUser = fbUser;
  GameEntry::ChangeScene("MainScene");
}

void FacebookManager::UpRandomID() {
  if (!fbUser) return;
  DrawToken();
  Upload();
}

template <class Copy>
void FacebookManager::UpOnChange(Copy copy) {
  // Once the change is kept: a refused save uploads nothing that the device does not hold.
  RecordManager::WhenKept([copy] {
    if (!Instance || !Instance->fbUser || Instance->restoring_) return;
    copy(*Instance->fbUser, *UserData::Instance);
    Instance->Upload();
  });
}

void FacebookManager::UpUserLevel() {
  UpOnChange([](FaceBookUser& backup, const UserData& player) {
    backup.level = player.GetUserLevel();
    backup.uptime = Today();
  });
}

void FacebookManager::UpUserDifficultLevel() {
  UpOnChange([](FaceBookUser& backup, const UserData&) {
    backup.difficultLevel = UserDataDifficult::Instance->GetUserLevel();
  });
}

void FacebookManager::UpUserGold() {
  UpOnChange([](FaceBookUser& backup, const UserData& player) {
    backup.gold = player.GetUserGold();
    backup.uptime = Today();
  });
}

void FacebookManager::UpUserProp() {
  UpOnChange([](FaceBookUser& backup, const UserData&) { CopyBoosters(backup); });
}

void FacebookManager::UpUserNextLevelBox() {
  UpOnChange([](FaceBookUser& backup, const UserData& player) { backup.nextLevelBox = player.GetNexMagicBoxLevel(); });
}

void FacebookManager::UpUserNextStarBox() {
  UpOnChange([](FaceBookUser& backup, const UserData& player) { backup.nextStarBox = player.GetUserStarBox(); });
}

void FacebookManager::UpUserNextXinshibaoxiang() {
  UpOnChange(
      [](FaceBookUser& backup, const UserData& player) { backup.nextXianshiBox = player.GetNextXinshibaoxiang(); });
}

void LoadArchiveWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(localLevelText, localGoldText, serverLevelText, serverGoldText, serverTimeText);
  MIRVO_HANDLERS(OnClickGetServerData, OnClickGetLoaclData);
}

void LoadArchiveWindow::OnOpen() {
  const UserData& player = *UserData::Instance;
  localLevelText->SetText(player.GetUserSelectLevel());
  localGoldText->SetText(player.GetUserGold());
  const FaceBookUser& server = FacebookManager::Instance->serverFbUser.value();
  serverLevelText->SetText(server.level + 1);
  serverGoldText->SetText(server.gold);
  serverTimeText->SetText(GameText(GameTextKey::Archive_lastSync, {server.uptime}));
}

void LoadArchiveWindow::OnClickGetServerData() { Choose(&FacebookManager::GetServerData); }
void LoadArchiveWindow::OnClickGetLoaclData() { Choose(&FacebookManager::GetLoaclData); }

void LoadArchiveWindow::Choose(void (FacebookManager::*choice)()) {
  // A second press while the window goes chooses nothing more.
  if (!UIManager::IsOpen(this)) return;
  UIManager::CloseUIWindow(this);
  if (FacebookManager::Instance) (FacebookManager::Instance.Get()->*choice)();
}

}  // namespace mirvo
