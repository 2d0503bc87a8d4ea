#include "meta/gift_code_ui_window.h"

#include <utf8proc.h>

#include <nlohmann/json.hpp>

#include "config/reward_tables.h"
#include "engine/assets/template.h"
#include "engine/core/guarded_action.h"
#include "engine/core/logger.h"
#include "engine/core/saturate.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/net/http.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "engine/text/utf8.h"
#include "engine/tween/tween.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "framework/audio/sounds.h"
#include "framework/effects.h"
#include "framework/language/game_text.h"
#include "framework/records/record_manager.h"
#include "framework/ui/game_top_tip.h"
#include "framework/ui/ui_manager.h"
#include "hub/level_scene_fx.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr std::size_t kShortestCode = 16;
constexpr std::size_t kLongestCode = 18;
constexpr GameTextKey kInvalidCode = GameTextKey::GiftCode_invalid;
constexpr std::string_view kNoPackage = "兑换码 不存在 ";
constexpr int kFirstPackage = 2;
constexpr int kColumns = 3;
constexpr float kPopScale = 1.12f;
constexpr float kPopSeconds = 0.22f;
constexpr float kPopInterval = 0.08f;
constexpr std::string_view kSparkle = "FXPre/UI/fx_huode_xx/fx_huode_xx_lizi";
constexpr float kSparkleSeconds = 1;
constexpr std::size_t kSquare = 4;

bool IsLetterOrDigit(char32_t code) {
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(code));
  return category == UTF8PROC_CATEGORY_ND || category == UTF8PROC_CATEGORY_LL || category == UTF8PROC_CATEGORY_LU;
}

bool IsKnown(int rewardID) { return rewardID >= RewardObj::kInfiniteLife && rewardID <= RewardObj::kGold; }

/// The rewards "id_amount" joined by "|". An item that is not one is skipped, and so is a reward that this version of
/// the game does not know, which it could neither grant nor show.
std::vector<RewardObj> RewardsOf(std::string_view package) {
  std::vector<RewardObj> rewards;
  for (const std::string_view item : Split(package, '|')) {
    const std::size_t separator = item.find('_');
    if (separator == std::string_view::npos) continue;
    const std::optional<int> id = ParseNumber<int>(item.substr(0, separator));
    const std::optional<int> amount = ParseNumber<int>(item.substr(separator + 1));
    if (id && amount && IsKnown(*id)) rewards.push_back({.rewardID = *id, .rewardNum = *amount});
  }
  return rewards;
}

std::optional<std::string> PackageNumbered(int n) {
  if (n < kFirstPackage) return std::nullopt;
  for (const DataGiftcode::Row& row : DataGiftcode::Instance->Rows()) {
    if (row[GiftcodeType::CodeID] == std::to_string(n) && !row[GiftcodeType::Package].empty()) {
      return row[GiftcodeType::Package];
    }
  }
  return std::nullopt;
}

/// Grants all but the gold, which the window sends itself.
void Grant(const RewardObj& entry) {
  UserData& user = *UserData::Instance;
  if (entry.rewardID == RewardObj::kInfiniteLife) {
    user.AddInfiniteLifeTime(static_cast<float>(entry.rewardNum));
  } else if (entry.rewardID >= 1 && entry.rewardID <= UserData::kBoosterCount) {
    user.AddUserPropByID(entry.rewardID, entry.rewardNum);
  } else if (entry.rewardID == RewardObj::kLives) {
    user.AddUserLife(entry.rewardNum, "Gift Code");
  }
}

std::string AmountText(const RewardObj& entry) {
  if (entry.rewardID == RewardObj::kInfiniteLife) return fmt::format("x{}h", entry.rewardNum / 60);
  return fmt::format("x{}", entry.rewardNum);
}

/// A member's value as text: a text as it is, anything else as it is written.
std::optional<std::string> MemberText(const nlohmann::json& answer, const char* name) {
  const auto member = answer.find(name);
  if (member == answer.end()) return std::nullopt;
  return member->is_string() ? member->get<std::string>() : member->dump();
}

}  // namespace

MIRVO_COMPONENT(GiftCodeUIWindow);

void GiftCodeUIWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(giftCodePlane, awardPlane, Reward, girdItems, InputText, txt_title, txt_info, txt_name, txt_Placeholder,
               txt_btnText);
  MIRVO_HANDLERS(OnClickCodeNext, OnClickSure, OnCloseBtn);
}

std::optional<GameTextKey> GiftCodeUIWindow::CodeFault(std::string_view code) {
  const std::u32string codes = DecodeUtf8(code);
  if (codes.empty()) return GameTextKey::GiftCode_empty;
  if (!std::ranges::all_of(codes, IsLetterOrDigit)) return GameTextKey::GiftCode_notStandard;
  if (codes.size() > kLongestCode) return GameTextKey::GiftCode_tooLong;
  if (codes.size() < kShortestCode) return kInvalidCode;
  return std::nullopt;
}

void GiftCodeUIWindow::OnOpen() {
  IsUpLog = false;
  time = 0;
  InputText->SetText("");
  giftCodePlane->SetActive(true);
  awardPlane->SetActive(false);
  reward.clear();
}

void GiftCodeUIWindow::OnClose() {
  // However the window goes, by a button, the back key or a change of scene.
  SendGold();
  for (const Ref<Object>& entry : vecItem) entry->Destroy();
  vecItem.clear();
}

void GiftCodeUIWindow::Update() {
  if (!IsUpLog) return;
  time += Time::Delta();
  if (time + Time::kRounding < kBusySeconds) return;
  IsUpLog = false;
  time = 0;
}

void GiftCodeUIWindow::OnClickCodeNext() {
  if (IsUpLog) return GameTopTip::Show(GameText(GameTextKey::GiftCode_wait));
  const std::string code = InputText->GetText();
  Logger::Info("GIFT CODE :{}", code);
  if (const std::optional<GameTextKey> fault = CodeFault(code)) return GameTopTip::Show(GameText(*fault));
  IsUpLog = true;
  StartRoutine(UseCode(code));
}

Routine GiftCodeUIWindow::UseCode(std::string code) {
  const std::string& server = Settings::Text("gift_codes.url");
  if (server.empty()) {
    GameTopTip::Show(GameText(kInvalidCode));
    co_return;
  }
  // Both are one segment each, whatever they hold.
  const std::string url = fmt::format("{}/Nivara/duihuanVerify/{}/{}", server, Http::Escape(code),
                                      Http::Escape(UserData::Instance->PlayerID));
  const HttpResponse response = co_await Http::Get(url, {.seconds = Settings::Float("gift_codes.seconds")});
  if (!response.Ok()) {
    Logger::Info("GIFT CODE : {}", response.error);
    GameTopTip::Show(GameText(kInvalidCode));
    co_return;
  }
  Logger::Info("GIFT CODE : {}", response.body);
  const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, /*allow_exceptions=*/false);
  if (!answer.is_object()) co_return;
  const std::optional<std::string> status = MemberText(answer, "code");
  if (!status) co_return;
  if (ParseNumber<int>(*status) != 0) {
    GameTopTip::Show(GameText(kInvalidCode));
    co_return;
  }
  const std::optional<std::string> message = MemberText(answer, "msg");
  if (!message) co_return;
  const std::optional<int> package = ParseNumber<int>(*message);
  if (!package) Logger::Info("{}", kNoPackage);
  // The server has taken the code and won't answer it again: a grant whose save is refused is tried again with this
  // answer, kept for as long as the window is there.
  const Ref<GiftCodeUIWindow> window = this;
  const auto grant = [window, number = package.value_or(0)] {
    if (window) return window->SwitchCode(number);
    // The window has gone meanwhile: the package is granted all the same, and its gold flies to the purse.
    const std::optional<Redeemed> redeemed = Redeem(number);
    if (redeemed && redeemed->gold > 0) LevelSceneFX::AddPaidGold(redeemed->gold);
  };
  GuardedAction(grant, grant);
}

std::optional<GiftCodeUIWindow::Redeemed> GiftCodeUIWindow::Redeem(int n) {
  const std::optional<std::string> package = PackageNumbered(n);
  if (!package) {
    Logger::Info("{}", kNoPackage);
    return std::nullopt;
  }
  Redeemed redeemed{.rewards = RewardsOf(*package)};
  for (const RewardObj& entry : redeemed.rewards) {
    redeemed.gold = SaturatingAdd(redeemed.gold, entry.IsGold() ? std::max(entry.rewardNum, 0) : 0);
  }
  // The whole package in one save. The gold is owed from here on, so that it lands even if the game ends first.
  RecordManager::Atomically([&] {
    for (const RewardObj& entry : redeemed.rewards) Grant(entry);
    UserData::Instance->OwePaidGold(redeemed.gold);
  });
  return redeemed;
}

void GiftCodeUIWindow::SwitchCode(int n) {
  // Kept before anything shows it.
  const std::optional<Redeemed> redeemed = Redeem(n);
  if (!redeemed) return;
  const std::vector<RewardObj>& rewards = redeemed->rewards;
  goldToSend_ = SaturatingAdd(goldToSend_, redeemed->gold);

  giftCodePlane->SetActive(false);
  awardPlane->SetActive(true);
  Tween::ScaleSteps(awardPlane,
                    {{1.01f, 0.1f, Ease::OutCubic}, {0.99f, 0.08f, Ease::OutCubic}, {1, 0.06f, Ease::OutCubic}});
  Reward->SetActive(false);
  // Four stand in a square rather than three and one.
  girdItems->Get<LayoutGroup>()->columns = rewards.size() == kSquare ? 2 : kColumns;
  PlaySound(AudioKey::ui_item_reward);
  for (const RewardObj& entry : rewards) ShowEntry(entry);
}

void GiftCodeUIWindow::ShowEntry(const RewardObj& entry) {
  const Ref<Object> item = Copy(Reward, girdItems);
  item->SetActive(true);
  item->Child("img_icon")->Get<Image>()->sprite = RewardObj::Icon(entry.rewardID);
  item->Child("txt_num")->Get<Text>()->SetText(AmountText(entry));
  // Each pops in a moment after the one before, with a sparkle.
  const Vec2 scale = item->scale;
  item->scale = Vec2{0, 0};
  Tween::ScaleSteps(item, {{scale * kPopScale, kPopSeconds, Ease::OutBack}, {scale, kPopSeconds / 2}})
      .Delay(kPopInterval * static_cast<float>(vecItem.size()));
  SpawnEffect(kSparkle, item, kSparkleSeconds);
  vecItem.push_back(item);
  reward.push_back(entry);
}

void GiftCodeUIWindow::OnClickSure() {
  const bool hasGold = std::ranges::any_of(reward, &RewardObj::IsGold);
  // Taken first, so that the closing below does not send the gold on its own.
  const int gold = std::exchange(goldToSend_, 0);
  UIManager::CloseAllUI(/*isPlayAnim=*/false);
  if (hasGold) {
    LevelSceneFX::AddPaidGold(gold);
  } else if (!reward.empty()) {
    // The flight holds off touches while it lasts, which with nothing to fly would only leave the hub deaf.
    LevelSceneFX::GiveProps(reward, 1);
  }
}

void GiftCodeUIWindow::SendGold() {
  if (goldToSend_ > 0) LevelSceneFX::AddPaidGold(std::exchange(goldToSend_, 0));
}

}  // namespace mirvo
