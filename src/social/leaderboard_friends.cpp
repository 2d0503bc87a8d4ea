// The friends list of the leaderboard page: the social network's friends who play, each with the level of their
// progress backup, and the player's own backup among them.
#include <algorithm>

#include "engine/core/logger.h"
#include "engine/core/settings.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/app/game_entry.h"
#include "framework/language/game_text.h"
#include "services/service.h"
#include "services/social_network.h"
#include "social/db_manager.h"
#include "social/facebook_manager.h"
#include "social/leaderboard_manager.h"
#include "social/leaderboard_rows.h"
#include "social/network_probe.h"

namespace mirvo {
namespace {

bool NetworkReady() { return GameEntry::Instance && GameEntry::Instance->isFacebookInit; }

/// A friend's social id as the list gives it, when it can name a backup: text or a number, and a single key of the
/// database, so that no answer can make the read reach another place of the tree.
std::optional<std::string> FriendId(const nlohmann::json& entry) {
  if (!entry.is_object() || !entry.contains("id")) return std::nullopt;
  const nlohmann::json& id = entry["id"];
  std::string text;
  if (id.is_string()) {
    text = id.get<std::string>();
  } else if (id.is_number_integer()) {
    text = id.dump();
  }
  if (!CloudDatabase::IsValidKey(text)) return std::nullopt;
  return text;
}

}  // namespace

MIRVO_COMPONENT(LeaderboardFriends);

void LeaderboardFriends::Describe(Schema& schema) {
  MIRVO_FIELDS(facebookLoginObj, loginText, friendInfoItem);
  MIRVO_HANDLERS(OnClickFacebookLogin);
}

void LeaderboardFriends::Awake() {
  Instance = this;
  loginText->SetText(GameText(GameTextKey::Friends_logIn, {std::string(Settings::Text("social.name"))}));
}

void LeaderboardFriends::InitLeaderboardFriends() {
  if (!NetworkReady()) return;
  const LeaderboardManager* page = LeaderboardManager::Instance.Get();
  if (!page || !page->isSelectFriends) {
    facebookLoginObj->SetActive(false);
    return;
  }
  LeaderboardManager::RemoveTransformObj(page->friendsParent);
  if (!Service<SocialNetwork>().IsLoggedIn()) {
    facebookLoginObj->SetActive(true);
    return;
  }
  facebookLoginObj->SetActive(false);
  InitFriends({});
}

void LeaderboardFriends::OnClickFacebookLogin() {
  if (NetworkReady()) FacebookManager::OnFacebookLogin(Firebase_EventName::Board_FB_Bind);
}

void LeaderboardFriends::InitFriends(const User& /*user*/) {
  ++load_;
  allFriends.clear();
  FacebookManager* backup = FacebookManager::Instance.Get();
  if (!backup) return;
  // Without a backup held the manager loads or makes one, and then comes back here.
  if (backup->fbUser) return GetFBFriendInGame();
  backup->InitMyInfo();
}

void LeaderboardFriends::AddFriend(const FaceBookUser& user) {
  const bool known = std::ranges::any_of(allFriends, [&](const auto& entry) { return entry.first == user.id; });
  if (!known) allFriends.emplace_back(user.id, user);
}

void LeaderboardFriends::GetFBFriendInGame() {
  if (FacebookManager::Instance && FacebookManager::Instance->fbUser) AddFriend(*FacebookManager::Instance->fbUser);
  auto& network = Service<SocialNetwork>();
  if (!network.IsLoggedIn()) return Logger::Info("Not Login in");
  network.GraphGet("/me/friends", {this, [this, load = load_](const SocialResult& result) {
                                     if (load == load_) FriendsCallback(result);
                                   }});
}

void LeaderboardFriends::FriendsCallback(const SocialResult& result) {
  if (!result.Ok() || !result.body.is_object() || !result.body.contains("data")) return;
  const nlohmann::json& data = result.body["data"];
  if (!data.is_array()) return;
  friendCount = static_cast<int>(data.size() + allFriends.size());
  if (data.empty()) return CreateItem();
  for (const nlohmann::json& entry : data) {
    const std::optional<std::string> id = FriendId(entry);
    if (id) {
      GetFrienInfo(*id);
      continue;
    }
    // One unreadable entry costs only its own row.
    Logger::Info(" 好友数据解析错误 {}", entry.dump());
    --friendCount;
  }
  CreateItem();
}

void LeaderboardFriends::GetFrienInfo(const std::string& id) {
  const CloudRef root = DBManager::Instance ? DBManager::Instance->dbRef : CloudRef();
  if (!root) {
    --friendCount;
    return;
  }
  root.Child("Facebook")
      .Child(id)
      .Get(_actionQueue.HandOver([this, id, load = load_](CloudOutcome outcome, const CloudSnapshot& node) {
        if (load != load_) return;
        --friendCount;
        // The database did not answer: the page says so, rather than list the friends without this one.
        if (outcome != CloudOutcome::Completed) return ShowNoConnection();
        if (std::optional<FaceBookUser> backup = ReadRecord<FaceBookUser>(node)) {
          AddFriend(*backup);
        } else if (!node.Exists()) {
          AddFriend({.id = id, .name = "Friends", .level = 0});
        }
        CreateItem();
      }));
}

void LeaderboardFriends::CreateItem() {
  if (friendCount > 1 || !LeaderboardManager::Instance) return;
  const Ref<Object>& parent = LeaderboardManager::Instance->friendsParent;
  LeaderboardManager::RemoveTransformObj(parent);
  std::vector<FaceBookUser> ordered;
  for (const auto& [id, user] : allFriends) ordered.push_back(user);
  std::ranges::stable_sort(ordered, std::ranges::greater{}, &FaceBookUser::level);
  for (int index = 0; const FaceBookUser& user : ordered) {
    friendInfoItem.Instantiate(parent)->Get<FriendInfoItem>()->InitFriend(index++, user);
  }
  LeaderboardManager::Instance->ShowIfEmpty(parent, ordered.empty());
}

}  // namespace mirvo
