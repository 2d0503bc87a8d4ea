/*
 * Manages lives: those held up to a limit, the box for the surplus, the refill over time and
 * periods of infinite life. AddUserLife fills the held lives first and passes the rest to the box,
 * which is stored as one text and rewritten whole at each change. The refill countdown starts when
 * a life is taken from a full stock, and UpdataUserLife turns its elapsed periods into lives.
 */
#include "profile/user_data.h"

#include "framework/events/global_event.h"
#include "framework/records/record_manager.h"
#include "framework/records/stored.h"

namespace mirvo {
namespace {

const Stored<int> kLives{UserData::kTable, "UserLife"};
/// Such as "0#Signin|1#Team Life|".
const Stored<std::string> kBox{UserData::kTable, "UserBoxLifeStr"};
const StoredCountDown kRefill{"Life", 5 * kSecondsPerMinute};
/// Its period is whatever was granted.
const StoredCountDown kInfiniteLife{"InfiniteLife"};

// Names must not contain '#' or '|', as these separate the parts and the entries when the text is
// read back.
void StoreBox(const std::vector<BoxLife>& box) {
  std::string text;
  for (const BoxLife& life : box) text += fmt::format("{}#{}|", life.index, life.name);
  kBox.Set(text);
  RecordManager::WhenKept([] { GlobalEvent::DispatchEvent(GameEventEnum::LifeChange); });
}

}  // namespace

int UserData::GetUserLife() const { return kLives.Get(); }

void UserData::SetUserLife(int life) {
  if (life < 0) Logger::Info("====== 用户体力出现负数，请检查是否操作有误 ======");
  kLives.Set(std::max(life, 0));
}

void UserData::AddUserLife(int life, std::string_view name) {
  const int held = GetUserLife();
  // Zero when the player holds the limit or more, so the whole grant then goes to the box.
  const int room = std::max(SaturatingSubtract(kMaxLives, held), 0);
  if (room > 0) SetUserLife(SaturatingAdd(held, std::min(life, room)));
  // If the limit were 5, adding 4 to 3 held would give 5 held and 2 for the box. The cap keeps a
  // huge grant from looping over lives that the full box would refuse.
  const int spare = std::min(SaturatingSubtract(life, room), kMaxBoxLives);
  for (int count = 0; count < spare; ++count) AddUserBoxLife(name);
  RecordManager::WhenKept([] { GlobalEvent::DispatchEvent(GameEventEnum::LifeChange); });
}

void UserData::DelUserLife(int life) {
  const int held = GetUserLife();
  // Only leaving the full stock starts the refill; a restart at any lower number would throw away
  // the time already waited.
  if (held == kMaxLives) kRefill.Restart();
  SetUserLife(SaturatingSubtract(held, life));
  RecordManager::WhenKept([] { GlobalEvent::DispatchEvent(GameEventEnum::LifeChange); });
}

void UserData::UpdataUserLife() {
  const int missing = SaturatingSubtract(kMaxLives, GetUserLife());
  if (missing <= 0) return;
  const std::shared_ptr<CountDown> refill = kRefill.Find();
  const int earned = refill ? refill->GetCoolDownCount() : 0;
  if (earned < 1) return;
  // Timed lives never spill into the box: 3 periods with 2 lives missing give 2.
  AddUserLife(std::min(earned, missing), "CountDownTimer");
  // Starts a new period, so the ones just paid are not counted again.
  kRefill.Restart();
}

std::shared_ptr<CountDown> UserData::GetLifeCountDown() { return kRefill.Get(); }

std::vector<BoxLife> UserData::GetUserBoxLife() const {
  const std::string text = kBox.Get();
  std::vector<BoxLife> box;
  for (const std::string_view entry : Split(text, '|')) {
    const std::vector<std::string_view> parts = Split(entry, '#');
    const std::optional<int> index = ParseNumber<int>(parts[0]);
    // Entries without a number or a name are skipped: "0#Signin" gives index 0 and the name
    // Signin, while "x#Signin" gives nothing.
    if (index && parts.size() >= 2) box.push_back({*index, std::string(parts[1])});
  }
  return box;
}

void UserData::AddUserBoxLife(std::string_view name) {
  std::vector<BoxLife> box = GetUserBoxLife();
  if (std::ssize(box) >= kMaxBoxLives) return;
  int index = 0;
  // One above the highest index held, so DelUserBoxLife removes just one life. After 0 is taken
  // from 0 and 1, the next is 2; an empty box starts again at 0.
  for (const BoxLife& life : box) index = std::max(index, SaturatingAdd(life.index, 1));
  box.push_back({index, std::string(name)});
  StoreBox(box);
}

void UserData::DelUserBoxLife(int index) {
  std::vector<BoxLife> box = GetUserBoxLife();
  std::erase_if(box, [index](const BoxLife& life) { return life.index == index; });
  StoreBox(box);
}

bool UserData::GetInfiniteLife() const { return kInfiniteLife.IsRunning(); }

std::string UserData::GetInfiniteLifeTime() const {
  return CountDownTimerManager::SecondsToHMS(kInfiniteLife.SecondsLeft());
}

void UserData::AddInfiniteLifeTime(float minute) {
  // The limit is a power of two, which a float holds exactly.
  constexpr float kLimit = 0x1p31f;
  // Clamped before the cast, because converting a float outside the integer's range is undefined.
  // The sum is made in 64 bits and only then brought back to an int.
  const auto granted = static_cast<std::int64_t>(std::clamp(minute * kSecondsPerMinute, -kLimit, kLimit));
  // Time is added to what is left: 1.5 minutes with 30 seconds still running make a new period of
  // 120 seconds under the same name.
  StoredCountDown{kInfiniteLife.name, ClampToInt(granted + kInfiniteLife.SecondsLeft())}.Restart();
}

}  // namespace mirvo
