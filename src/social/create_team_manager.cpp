/*
 * Runs the panel of a player with no team: its three tabs, the rows of the team lists, the create
 * form and the price of a new team. A tab's click empties both lists and shows one view of the
 * three. The create form goes through its checks in order, stops at the first that fails, and
 * otherwise passes the request to DBManager. The price changes the gold and a stored note of paid
 * teams in one save, and a team leaves the note once its outcome is known. A second set, kept in
 * memory, tells the makings of this run from those that an earlier run left in the note.
 */
#include "social/create_team_manager.h"

#include <algorithm>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "engine/core/guarded_action.h"
#include "engine/core/logger.h"
#include "engine/core/per_run.h"
#include "engine/core/strings.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "engine/text/utf8.h"
#include "engine/ui/input_field.h"
#include "framework/language/game_text.h"
#include "framework/records/record_manager.h"
#include "framework/ui/game_top_tip.h"
#include "framework/ui/ui_manager.h"
#include "hub/level_scene.h"
#include "meta/shop/game_shop_window.h"
#include "platform/aliyun_log.h"
#include "profile/user_data.h"
#include "social/bad_word_filter.h"
#include "social/cloud_answers.h"
#include "social/db_manager.h"
#include "social/my_team_manager.h"
#include "social/team_change.h"
#include "social/team_info_window.h"
#include "social/team_manager.h"
#include "social/team_windows.h"

namespace mirvo {
namespace {

// Both ends are allowed and the count is of code points: 3 and 15 pass, 2 and 16 are refused.
constexpr std::size_t kShortestTeamName = 3;
constexpr std::size_t kLongestTeamName = 15;
constexpr Vec2 kTipFrom{0, 0}, kTipTo{0, 80};

std::string Trimmed(std::string_view text) { return std::string(Trim(text)); }

}  // namespace

MIRVO_COMPONENT(CreateTeamManager);
MIRVO_COMPONENT(TeamItem);
MIRVO_COMPONENT(CreateTeamView);

// The badge is the last part of the sprite's path: "badge_1" is looked up as "Team/Badge/badge_1",
// and "badge_0" stands in when nothing is found.
void ShowBadge(Image& icon, std::string_view badge) {
  const Sprite sprite = Sprite::Find(fmt::format("Team/Badge/{}", badge));
  icon.sprite = sprite ? sprite : Sprite::Load("Team/Badge/badge_0");
}

// Index 1 lights only the second medal and hides the number; index 3 lights none and shows "4".
// The rows must come with all three medals set, as none is checked for null.
void ShowPlace(int index, const std::array<Ref<Object>, 3>& medals, const Ref<Object>& number, Text& numberText) {
  for (int place = 0; place < 3; ++place) medals[place]->SetActive(place == index);
  number->SetActive(index >= 3);
  numberText.SetText(index + 1);
}

// Works on whole code points, so a character of several bytes is tested and returned in one piece.
// A control character would be invisible in the message, so it is returned as its code: a tab
// gives "U+0009".
std::optional<std::string> ReservedSymbol(std::string_view name) {
  for (const char32_t code : DecodeUtf8(name)) {
    const std::u32string one(1, code);
    const std::string letter = EncodeUtf8(one);
    if (code == U'.' || HasReservedCharacter(letter)) {
      return code < 0x20 || code == 0x7f ? fmt::format("U+{:04X}", static_cast<std::uint32_t>(code)) : letter;
    }
  }
  return std::nullopt;
}

void CreateTeamManager::Describe(Schema& schema) {
  Component::Describe(schema);
  MIRVO_FIELDS(randomTeamParent, searchTeamParent, randomTeamObj, createTeamObj, searchTeamObj, selectImage,
               randomTeamView, randomTeamInfo, createTeamView, createTeamInfo, searchTeamView, searchTeamInfo);
  MIRVO_HANDLERS(OnClickRandomTeam, OnClickCreateTeam, OnClickSearchTeam);
}

void CreateTeamManager::InitCreateTeam() {
  Logger::Info("CreateTeamManager::InitCreateTeam");
  TeamManager::Instance->ShowCreateTeam();
  OnClickRandomTeam();
  BadWordFilter::Instance->LoadSources(Sources);
}

// The request returns at once and its answer comes later on the main thread, so the old rows are
// gone before new ones can arrive.
void CreateTeamManager::OnClickRandomTeam() {
  RemoveTransformObj(randomTeamParent);
  RemoveTransformObj(searchTeamParent);
  DBManager::Instance->GetRandomTeam();
  SetView(true, false, false);
}

void CreateTeamManager::OnClickCreateTeam() {
  RemoveTransformObj(randomTeamParent);
  RemoveTransformObj(searchTeamParent);
  // The form is reset at every opening of the tab, so anything typed on an earlier visit is
  // dropped.
  if (CreateTeamView::Instance) CreateTeamView::Instance->InitCreateTeam();
  SetView(false, true, false);
}

void CreateTeamManager::OnClickSearchTeam() {
  RemoveTransformObj(randomTeamParent);
  RemoveTransformObj(searchTeamParent);
  SetView(false, false, true);
}

// The callers pass exactly one true. Views, infos and tabs that are not set are passed over, and
// the tab faces change only when `selectImage` holds exactly two names, the chosen face first.
void CreateTeamManager::SetView(bool random, bool create, bool search) {
  const auto show = [this](const Ref<Image>& tab, const Ref<Object>& view, const Ref<Object>& info, bool chosen) {
    if (view) view->SetActive(chosen);
    if (info) info->SetActive(chosen);
    if (tab && selectImage.size() == 2) tab->sprite = Sprite::Load(selectImage[chosen ? 0 : 1]);
  };
  show(randomTeamObj, randomTeamView, randomTeamInfo, random);
  show(createTeamObj, createTeamView, createTeamInfo, create);
  show(searchTeamObj, searchTeamView, searchTeamInfo, search);
}

void CreateTeamManager::RemoveTransformObj(Ref<Object> container) {
  if (container) container->DestroyChildren();
}

// Static, so it borrows the lists of the panel that is awake, and runs with an empty list when
// there is none. A single finding fails the text. `kNone` is a named object so that the reference
// can bind to either list without a copy.
bool CreateTeamManager::PassesTextCheck(std::string_view text, bool logFindings) {
  static const std::vector<std::string> kNone;
  const std::vector<std::string>& sources = Instance ? Instance->Sources : kNone;
  const std::vector<BadWordFinding> findings = BadWordFilter::Instance->FindAll(text, kAllBadWordChecks, sources);
  if (logFindings) {
    for (const BadWordFinding& finding : findings) Logger::Info(" ====== {}", finding.ToString());
  }
  return findings.empty();
}

void TeamItem::Describe(Schema& schema) {
  Component::Describe(schema);
  MIRVO_FIELDS(teamNameText, userNumText, teamIcon, isMyTeam, joinButton);
  MIRVO_HANDLERS(OnClickJoinTeam, OnClickTeamInfo);
}

// The row keeps the team because a later click on join needs it. The test for an empty `teamID`
// stops a player with no team from matching a team whose id is empty too. With 12 members the
// count reads "12/50".
void TeamItem::InitTeam(Team shown) {
  team = std::move(shown);
  teamNameText->SetWrittenText(team.name);
  ShowBadge(*teamIcon, team.badge);
  userNumText->SetText(fmt::format("{}/{}", team.userNum, kTeamSize));
  const std::optional<User>& player = TeamManager::Instance->firebaseUser;
  const bool mine = player && !player->teamID.empty() && player->teamID == team.teamId;
  isMyTeam->SetActive(mine);
  if (joinButton) joinButton->SetActive(!mine);
}

// `selectTeam` is set before either window opens, so the choice is not lost while a player without
// a record makes one first.
void TeamItem::OnClickJoinTeam() {
  TeamManager& page = *TeamManager::Instance;
  page.selectTeam = team;
  if (page.firebaseUser) {
    UIManager::OpenUIWindow<TeamInfoWindow>();
  } else {
    page.isCreateUserByJoin = true;
    UIManager::OpenUIWindow<TeamCreateUserWindow>();
  }
}

void TeamItem::OnClickTeamInfo() { UIManager::OpenUIWindow("MyTeamInfoWindow"); }

void CreateTeamView::Describe(Schema& schema) {
  Component::Describe(schema);
  MIRVO_FIELDS(teamNameInputField, teamInfoInputField, badgeIcon, typeText, openLevelText, tipText);
  MIRVO_HANDLERS(OnClickSelectBadge, OnClickLeftType, OnClickRightType, OnClickLeftOpenLvel, OnClickRightOpenLvel,
                 OnClickCreateTeam);
}

// Each field is set along with the text that shows it. The type label matters most, since
// ToggleType reads the state from the label and not from `isOpen`.
void CreateTeamView::InitCreateTeam() {
  isOpen = true;
  openLevel = 0;
  badge = "badge_1";
  teamNameInputField->SetText("");
  teamInfoInputField->SetText("");
  ShowBadge(*badgeIcon, badge);
  typeText->SetText(GameText(GameTextKey::Team_open));
  ShowOpenLevel();
  tipText->object->SetActive(false);
}

void CreateTeamView::UpBadgeIcon(const std::string& badgeName) {
  badge = badgeName;
  ShowBadge(*badgeIcon, badge);
}

void CreateTeamView::OnClickSelectBadge() { UIManager::OpenUIWindow("SelectBadgeWindow"); }

// The label decides: if it shows the open text the team becomes closed, and with any other text it
// becomes open. With only two states, both arrows can share this step.
void CreateTeamView::ToggleType() {
  const std::string open = GameText(GameTextKey::Team_open);
  isOpen = typeText->GetText() != open;
  typeText->SetText(isOpen ? open : GameText(GameTextKey::Team_closed));
}

void CreateTeamView::OnClickLeftType() { ToggleType(); }
void CreateTeamView::OnClickRightType() { ToggleType(); }

void CreateTeamView::ShowOpenLevel() { openLevelText->SetText(openLevel); }

// Stops at 0: 100 goes to 50, 50 to 0, and 0 stays at 0.
void CreateTeamView::OnClickLeftOpenLvel() {
  openLevel = std::max(openLevel - kLevelStep, 0);
  ShowOpenLevel();
}

void CreateTeamView::OnClickRightOpenLvel() {
  // Without a cap, not even the game's top level: the create button refuses a level above the player's own. Only the
  // range of the number stops it, so that it never turns negative.
  if (openLevel <= std::numeric_limits<int>::max() - kLevelStep) openLevel += kLevelStep;
  ShowOpenLevel();
}

void CreateTeamView::ShowTip(std::string_view text) {
  tipText->SetText(text);
  FloatTip(tipText, kTipFrom, kTipTo);
}

// Nothing is sent until every check has passed. The purse is only compared with the price here;
// the gold is taken in TakePrice.
void CreateTeamView::OnClickCreateTeam() {
  const std::string name = Trimmed(teamNameInputField->GetText());
  // Counts characters as code points and not bytes, after the outer spaces are gone: "José" has
  // length 4 although it takes 5 bytes.
  const std::size_t length = DecodeUtf8(name).size();
  // A required level equal to the player's own is allowed: at level 120 the form may ask for 100
  // but not for 150.
  if (UserData::Instance->GetUserLevel() < openLevel) {
    return GameTopTip::Show(GameText(GameTextKey::Team_levelTooHigh));
  }
  if (length < kShortestTeamName || length > kLongestTeamName) {
    return ShowTip(GameText(GameTextKey::Team_nameLength));
  }
  if (const std::optional<std::string> symbol = ReservedSymbol(name)) {
    Logger::Info("char  : {}", *symbol);
    return GameTopTip::Show(GameText(GameTextKey::Team_symbol, {*symbol}));
  }
  if (!CreateTeamManager::PassesTextCheck(name, /*logFindings=*/true)) {
    return ShowTip(GameText(GameTextKey::Team_invalidName));
  }
  const std::string description = Trimmed(teamInfoInputField->GetText());
  if (!CreateTeamManager::PassesTextCheck(description, /*logFindings=*/false)) {
    return ShowTip(GameText(GameTextKey::Team_invalidDescription));
  }
  if (UserData::Instance->GetUserGold() < kPrice) {
    UIManager::OpenUIWindow<GameShopWindow>();
    return;
  }
  TeamManager& page = *TeamManager::Instance;
  // Without a record there is no creator to write, so the player makes one first. The flag marks
  // that making a team led there, as `isCreateUserByJoin` does for joining.
  if (!page.firebaseUser) {
    page.isCreateUserByCreateTeam = true;
    UIManager::OpenUIWindow<TeamCreateUserWindow>();
    return;
  }
  teamInfo = description;
  DBManager::Instance->CreateTeam(name, teamInfo, badge, isOpen, openLevel);
}

namespace {

/// The makings of this run whose end has not been heard of, by their teams.
struct Makings {
  // Lives in memory only, while the note is stored. After a restart the note can therefore name
  // teams that this set does not, and those are the ones to settle at the login.
  std::set<std::string> underWay;
};

/// What joins the teams of the note: a path reserves it, so no team's id holds it, and a note of one team, as an older
/// game kept it, reads as it did.
constexpr char kPaidForSeparator = '/';

// Empty pieces are dropped, so an empty note gives no teams, "a" gives one and "a/b" gives two.
std::vector<std::string> PaidFor() {
  const std::string note = CreateTeamView::kPaidFor.Get();
  std::vector<std::string> teams;
  for (const std::string_view team : Split(note, kPaidForSeparator)) {
    if (!team.empty()) teams.emplace_back(team);
  }
  return teams;
}

// Replaces the whole note, so a caller reads the list with PaidFor, changes it and writes it back.
// Call it in the same atomic save as the change of gold, or a stop between the two could leave a
// price with no note, or a note with no price.
void SetPaidFor(const std::vector<std::string>& teams) {
  CreateTeamView::kPaidFor.Set(Join(teams, std::string(1, kPaidForSeparator)));
}

}  // namespace

const Stored<std::string> CreateTeamView::kPaidFor{std::string(TeamManager::kTable), "TeamPaidFor", ""};

bool CreateTeamView::TakePrice(const std::string& teamId) {
  UserData& player = *UserData::Instance;
  if (player.GetUserGold() < kPrice) {
    UIManager::OpenUIWindow<GameShopWindow>();
    return false;
  }
  std::vector<std::string> teams = PaidFor();
  // A team is noted only once, however often its id comes here.
  if (std::ranges::find(teams, teamId) == teams.end()) teams.push_back(teamId);
  // The purse hears of it once it is kept, so that a refused save leaves it showing what the record holds.
  RecordManager::Atomically([&] {
    player.DelUserGold(kPrice);
    SetPaidFor(teams);
  });
  // Reached only when the save went through. A refused save throws past this line, so no making is
  // counted as under way for gold that was not taken.
  PerRun<Makings>().underWay.insert(teamId);
  return true;
}

// With the note "a/b", a false answer for "a" adds 1000 gold and leaves "b"; a true answer leaves
// "b" and the gold as it is. A second call for "a" finds nothing to erase and returns, so a price
// is never given back twice.
void CreateTeamView::SettlePrice(const std::string& teamId, std::optional<bool> made) {
  // Done before anything that can return or throw, so that a team with an unknown end or a refused
  // save is open to SettlePriceAfterStop again.
  PerRun<Makings>().underWay.erase(teamId);
  std::vector<std::string> teams = PaidFor();
  if (!made || std::erase(teams, teamId) == 0) return;
  RecordManager::Atomically([&teams, given = !*made] {
    if (given) UserData::Instance->AddUserGold(kPrice);
    SetPaidFor(teams);
  });
}

// Asks in two steps: the mark first, and the team itself only when the mark is surely absent.
// Without a database `known` is called before this returns; otherwise it is called later from the
// queue. After a cancelled read it is not called at all, so a caller must not wait on it.
void CreateTeamView::ReadBackMaking(const std::string& uid, const std::string& teamId,
                                    std::function<void(std::optional<bool> made)> known) {
  if (!DBManager::Instance || !DBManager::Instance->dbRef) return known(std::nullopt);
  const CloudRef& root = DBManager::Instance->dbRef;
  const ActionQueue& queue = DBManager::Instance->ActionQueueOf();
  // Keeps a failed read apart from a node that is not there. Taking a fault for "not there" would
  // give the gold back for a team that may well exist.
  const auto heard = [](CloudOutcome outcome, const CloudSnapshot& node) {
    return outcome == CloudOutcome::Completed ? std::optional<bool>(node.Exists()) : std::nullopt;
  };
  root.Child(MadeTeamPath(uid, teamId))
      .Get(queue.HandOver(
          [root, teamId, heard, known = std::move(known)](CloudOutcome outcome, const CloudSnapshot& mark) mutable {
            if (outcome == CloudOutcome::Cancelled) return;
            const std::optional<bool> marked = heard(outcome, mark);
            // An empty optional also differs from false, so both "made" and "unknown" end here,
            // and only a definite false goes on to the second read.
            if (marked != false || !DBManager::Instance) return known(marked);
            // A making of an older game left no mark, only its team. The id is a push key that this device made, so a
            // team under it is the one that the price paid for.
            root.Child("Team").Child(teamId).Get(DBManager::Instance->ActionQueueOf().HandOver(
                [heard, known = std::move(known)](CloudOutcome outcome, const CloudSnapshot& team) {
                  if (outcome != CloudOutcome::Cancelled) known(heard(outcome, team));
                }));
          }));
}

void CreateTeamView::SettlePriceAfterStop() {
  // Where the save is refused, Try Again settles it by what was heard.
  const auto settle = [](const std::string& teamId, bool made) {
    GuardedAction([teamId, made] { SettlePrice(teamId, made); });
  };
  // Without the database, the team page or the player's record nothing is touched, and the note
  // waits for a later call.
  if (!DBManager::Instance || !DBManager::Instance->dbRef || !TeamManager::Instance) return;
  const std::optional<User>& player = TeamManager::Instance->firebaseUser;
  if (!player) return;
  // Each team is settled on its own, and none whose making of this run is still on its way.
  const auto underWay = [](const std::string& teamId) { return PerRun<Makings>().underWay.contains(teamId); };
  // PaidFor returns a list of its own, so a settlement that rewrites the note during the loop does
  // not disturb the walk.
  for (const std::string& teamId : PaidFor()) {
    if (underWay(teamId)) continue;
    // An id that can't be a key can have no team under it in the tree, so the price goes back
    // without a read.
    if (!CloudDatabase::IsValidKey(teamId)) {
      settle(teamId, /*made=*/false);
      continue;
    }
    ReadBackMaking(player->uid, teamId, [teamId, settle, underWay](std::optional<bool> made) {
      // Looks at the set again because a making may have started while the read was out. An
      // unknown answer leaves the team in the note.
      if (made && !underWay(teamId)) settle(teamId, *made);
    });
  }
}

// The player's record and the page's team are brought up to date before the own-team panel starts.
// The price is not settled here; that is left to SettlePrice.
void CreateTeamView::CreateTeamEnd(Team team) {
  CloseBusyWindow();
  AliyunLog::Instance->TeamLog(EMTeamType::create);
  TeamManager& page = *TeamManager::Instance;
  // The page may hold no record, or one of another player, by the time the answer comes; only the
  // creator's own record takes the team's fields.
  if (page.firebaseUser && page.firebaseUser->uid == team.createUserID) SetTeamFields(*page.firebaseUser, team);
  page.SetMyTeam(team);
  Logger::Info("CreateTeamView::CreateTeamEnd {}", team.teamId);
  if (MyTeamManager::Instance) MyTeamManager::Instance->InitMyTeam();
}

}  // namespace mirvo
