/*
 * Imitates a social network: this device's account is a small JSON file, and the accounts that
 * players can find are entries in the cloud database. A login goes from the sheet, where the
 * player types a name, through a read of the listed accounts to `LogIn`, which writes the file and
 * then the listing. `GraphGet` looks up friends and profiles through the same `Read`. The database
 * answers on its worker thread, so `Read` shapes the result there and posts it to the relay's
 * queue, which is drained on the main thread, where the caller's callback runs.
 */
#include "services/social_network.h"

#include <cmath>
#include <regex>

#include "engine/application.h"
#include "engine/assets/template.h"
#include "engine/core/background_work.h"
#include "engine/core/files.h"
#include "engine/core/logger.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "engine/ui/input_field.h"
#include "services/cloud_database.h"
#include "services/event_file.h"
#include "services/service.h"
#include "services/stand_in_sheet.h"
#include "services/store_ledger.h"

namespace mirvo {
namespace {

/// Where the accounts of the local network are listed, for each other to find as friends.
constexpr std::string_view kAccounts = "SocialAccounts";
constexpr int kIdDigits = 16;

SocialResult Failure(std::string error) { return {.error = std::move(error)}; }

/// Asks for the name under which the player logs in.
class SocialSheet final : public StandInSheet {
 public:
  // `decided` is called at most once, with the trimmed name or with nothing when the player
  // cancels. `name` only fills the field in advance.
  void Ask(const std::string& name, Callback<std::optional<std::string>> decided) {
    decided_ = std::move(decided);
    title_->SetText(Settings::Text("social.name"));
    nameField->SetText(name);
    SlideIn(sheet_);
  }

  void Describe(Schema& schema) override {
    MIRVO_FIELDS(sheet_, title_, nameField);
    MIRVO_HANDLERS(OnClickLogIn, OnClickCancel);
  }

  Ref<InputField> nameField;

 private:
  void OnClickLogIn() {
    const std::string name(Trim(nameField->GetText()));
    // A blank name is ignored and leaves the sheet open, while "  Ann " logs in as "Ann".
    if (!name.empty()) Decide(name);
  }
  void OnClickCancel() override { Decide(std::nullopt); }

  void Decide(std::optional<std::string> name) {
    if (!decided_) return;
    object->SetActive(false);
    object->Destroy();
    // The callback is emptied before it is called, so a second click that still reaches the sheet
    // stops at the check above.
    std::exchange(decided_, nullptr)(std::move(name));
  }

  Ref<Object> sheet_;
  Ref<Text> title_;
  Callback<std::optional<std::string>> decided_;
};

/// Brings the cloud database's answers, which come on its worker thread, to the main thread.
class SocialRelay final : public Component {
 public:
  MainThreadQueue queue;

 private:
  void Update() override { queue.Drain("The local social network: "); }
};

class LocalSocialNetwork final : public SocialNetwork {
 public:
  void Init(Callback<> onComplete, Callback<bool> /*onShown*/) override {
    initialized_ = true;
    // Answered before `Init` returns, so the caller must be ready for its callback by then.
    onComplete();
  }

  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override { Logger::Info("The local social network was told that the game is open"); }

  void LogAppEvent(std::string_view name, float valueToSum,
                   const std::map<std::string, std::string>& parameters) override {
    // Rounded to hundredths as a double, since a float written out directly shows its error: 4.99f
    // would be kept as 4.989999771118164 instead of 4.99.
    file_.Append({{"event", name}, {"value", std::round(valueToSum * 100.0) / 100}, {"parameters", parameters}});
  }

  void SetAdvertiserTrackingEnabled(bool enabled) override {
    Logger::Info("The local social network may {}use the advertising identifier", enabled ? "" : "not ");
  }

  bool IsLoggedIn() const override { return Account().value("loggedIn", false); }

  // The file keeps the id after a logout, so the login flag has to be checked before the id is
  // given out.
  std::string UserId() const override { return IsLoggedIn() ? Account().value("id", "") : ""; }

  void LogInWithReadPermissions(std::vector<std::string> permissions, Callback<const SocialResult&> answer) override {
    Logger::Info("The local social network is asked for {}", Join(permissions, ", "));
    // One sheet at a time. This refusal is answered within the call, not in a later frame.
    if (sheet_) return answer({.error = "A login is under way"});
    sheet_ = Spawn("Services/SocialSheet")->Get<SocialSheet>();
    sheet_->Ask(Account().value("name", ""), Unowned([this, answer](std::optional<std::string> name) {
                  if (!name) return answer({.cancelled = true});
                  // The name is the login: the same name on another device opens the same account.
                  Read(std::string(kAccounts), Unowned([this, answer, name = *name](const SocialResult& listed) {
                         // If the accounts can't be read, the login stops here and the device's
                         // account stays as it was, rather than getting a new id for a name that
                         // may be listed.
                         if (!listed.Ok()) return answer(listed);
                         // Without a match the body holds no id, and the empty text tells `LogIn`
                         // that the name is not listed.
                         answer(LogIn(name, listed.body.is_object() ? listed.body.value("id", "") : ""));
                       }),
                       [name = *name](const CloudSnapshot& accounts) {
                         // This search runs on the database's worker thread, so it uses only its
                         // own copy of the name and the snapshot. The comparison is exact, so
                         // "ann" does not find "Ann", and the first match wins.
                         for (const CloudSnapshot& account : accounts.children) {
                           if (NameOf(account) == name) return SocialResult{.body = {{"id", account.key}}};
                         }
                         return SocialResult{};
                       });
                }));
  }

  void LogOut() override {
    nlohmann::json account = Account();
    if (!account.value("loggedIn", false)) return;
    // The id and name stay in the file: the name is offered at the next login, and logging in
    // under it again can find the same id.
    account["loggedIn"] = false;
    Files::Replace(AccountPath(), account.dump());
  }

  // The patterns must match the whole path, query included. The answer comes through the queue in
  // every case, also for a failure known at once.
  void GraphGet(std::string path, Callback<const SocialResult&> answer) override {
    static const std::regex kFriends(R"(/me/friends)");
    static const std::regex kProfile(R"(/([0-9A-Za-z]+)\?fields=id,name)");
    static const std::regex kPicture(R"(/([0-9A-Za-z]+)/picture\?redirect=false)");
    std::smatch match;
    const std::string me = UserId();
    if (std::regex_match(path, kFriends)) {
      if (me.empty()) return Later(std::move(answer), Failure("Nobody is logged in"));
      return Read(std::string(kAccounts), std::move(answer), [me](const CloudSnapshot& accounts) {
        nlohmann::json friends = nlohmann::json::array();
        for (const CloudSnapshot& account : accounts.children) {
          // Leaves out the player and any entry that is not an object; everybody else listed
          // counts as a friend.
          if (account.key != me && account.value->is_object()) friends.push_back(Profile(account));
        }
        return SocialResult{.body = {{"data", friends}}};
      });
    }
    if (std::regex_match(path, match, kProfile)) {
      // For "/42?fields=id,name" the group is "42", and the entry read is "SocialAccounts/42".
      return Read(fmt::format("{}/{}", kAccounts, match[1].str()), std::move(answer), [](const CloudSnapshot& account) {
        if (!account.Exists() || !account.value->is_object()) return Failure("No such account");
        return SocialResult{.body = Profile(account)};
      });
    }
    // Nobody has a picture here, so the game keeps its own.
    if (std::regex_match(path, kPicture)) return Later(std::move(answer), Failure("The accounts have no pictures"));
    Later(std::move(answer), Failure("The local social network does not know " + path));
  }

 private:
  static std::string AccountPath() {
    return fmt::format("{}/Services/social_account.json", Application::ThisDevice().dataFolder);
  }

  /// This device's account: its id, its name and whether it is logged in.
  static nlohmann::json Account() {
    const std::optional<std::string> text = Files::Read(AccountPath());
    // A missing file is read as "{}" and a damaged one becomes an empty object below, so callers
    // can use `value` with defaults without checking first.
    nlohmann::json account = nlohmann::json::parse(text.value_or("{}"), nullptr, /*allow_exceptions=*/false);
    return account.is_object() ? account : nlohmann::json::object();
  }

  /// Logs this device in to the account listed under `listedId`, or, when none is, to this device's own account of
  /// that name or else a new one.
  SocialResult LogIn(const std::string& name, std::string listedId) {
    // Starts from the stored account, so its other fields survive. If the file holds "Ann" and
    // neither name is listed, "Ann" keeps her id and "Ben" gets a new one; a listed id replaces
    // the stored one in either case.
    nlohmann::json account = Account();
    if (!listedId.empty()) {
      account["id"] = std::move(listedId);
    } else if (account.value("id", "").empty() || account.value("name", "") != name) {
      account["id"] = StoreLedger::NewSecret(kIdDigits);
    }
    account["name"] = name;
    account["loggedIn"] = true;
    try {
      // Saved before it is listed, so a login that fails here adds no account for others to find.
      Files::Replace(AccountPath(), account.dump());
    } catch (const std::system_error& error) {
      return Failure(error.what());
    }
    // Listed for the other players, whose friend this account now is.
    Service<CloudDatabase>().Set(fmt::format("{}/{}", kAccounts, account["id"].get<std::string>()),
                                 {{"id", account["id"]}, {"name", name}});
    return {};
  }

  /// The account's name; empty for an entry that is not an account.
  static std::string NameOf(const CloudSnapshot& account) {
    if (!account.value->is_object()) return "";
    const auto name = account.value->find("name");
    return name != account.value->end() && name->is_string() ? name->get<std::string>() : "";
  }

  static nlohmann::json Profile(const CloudSnapshot& account) {
    // The id is the entry's key, by which `GraphGet` finds the profile again, not the "id" field
    // stored in it.
    return {{"id", account.key}, {"name", NameOf(account)}};
  }

  // Made at first use and again if it is gone. It is kept across scenes so that an answer still
  // arrives when the scene changes meanwhile.
  Ref<SocialRelay> Relay() {
    if (relay_) return relay_;
    const Ref<Object> object = Object::Create("LocalSocialNetwork");
    object->KeepAcrossScenes();
    return relay_ = object->Add<SocialRelay>();
  }

  /// As a network's answers do, this comes in a later frame.
  void Later(Callback<const SocialResult&> answer, SocialResult result) {
    Relay()->queue.Post([answer = std::move(answer), result = std::move(result)] { answer(result); });
  }

  void Read(std::string path, Callback<const SocialResult&> answer,
            std::function<SocialResult(const CloudSnapshot&)> make) {
    // The sender is taken here, on the caller's thread, so that the worker never touches the relay
    // or this object. `make` runs on the worker and must rely only on what it captured and the
    // snapshot; `answer` is only called from the queue.
    Service<CloudDatabase>().Get(
        std::move(path), [sender = Relay()->queue.GetSender(), answer = std::move(answer), make = std::move(make),
                          work = BackgroundWork()](CloudOutcome outcome, const CloudSnapshot& snapshot) {
          SocialResult result = outcome == CloudOutcome::Completed ? make(snapshot) : Failure("The database failed");
          sender.Post([answer, result = std::move(result)] { answer(result); });
        });
  }

  EventFile file_{"social"};
  bool initialized_ = false;
  Ref<SocialSheet> sheet_;
  Ref<SocialRelay> relay_;
};

}  // namespace

MIRVO_COMPONENT(SocialSheet);
MIRVO_COMPONENT(SocialRelay);

std::unique_ptr<SocialNetwork> SocialNetwork::MakeLocal() { return std::make_unique<LocalSocialNetwork>(); }

}  // namespace mirvo
