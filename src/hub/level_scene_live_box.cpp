#include "hub/level_scene_live_box.h"

#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/events/global_event.h"
#include "framework/records/record_manager.h"
#include "hub/level_scene.h"
#include "hub/level_scene_fx.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

class LifeBoxItem final : public Component {
 public:
  void Init(const BoxLife& life) {
    boxLife = life;
    starInfo->SetText(life.name);
  }

  void Describe(Schema& schema) override {
    MIRVO_FIELDS(starInfo, iconImage);
    MIRVO_HANDLERS(OnClickGetLife);
  }

 private:
  void OnClickGetLife() {
    LevelSceneLiveBox& box = *LevelSceneLiveBox::Instance;
    if (UserData::Instance->GetInfiniteLife() || !box.GetCanAdd()) return box.ShowTip();
    // The entry leaves the box as the life is owed to the counter, in one save; the flight pays it as it lands. The box
    // is drawn again, without this row, only once the save is kept, so a refused one leaves the row to try again.
    UserData& player = *UserData::Instance;
    RecordManager::Atomically([&] {
      player.DelUserBoxLife(boxLife.index);
      player.Owe(UserData::Owed::Lives, 1);
    });
    LevelSceneFX::Instance->GetLife(iconImage->Position());
  }

  Ref<Text> starInfo;
  Ref<Object> iconImage;
  BoxLife boxLife;
};

}  // namespace

MIRVO_COMPONENT(LifeBoxItem);
MIRVO_COMPONENT(LevelSceneLiveBox);

void LevelSceneLiveBox::Describe(Schema& schema) { MIRVO_FIELDS(item, listBox, noLiveItem, tipText); }

void LevelSceneLiveBox::Start() {
  GlobalEvent::AddEvent(GameEventEnum::LifeChange, {this, &LevelSceneLiveBox::Refresh});
  Refresh();
}

void LevelSceneLiveBox::Refresh() {
  if (!IsLive()) return;  // A life that was still in flight is credited as the hub goes.
  for (const Ref<Object>& entry : listBox->Children()) entry->SetActive(false);
  listBox->DestroyChildren();
  const std::vector<BoxLife> lives = UserData::Instance->GetUserBoxLife();
  noLiveItem->SetActive(lives.empty());
  for (const BoxLife& life : lives) item.Instantiate(listBox)->Get<LifeBoxItem>()->Init(life);
}

bool LevelSceneLiveBox::GetCanAdd() const { return UserData::Instance->GetUserLife() + flyLife < UserData::kMaxLives; }
void LevelSceneLiveBox::ShowTip() { FloatTip(tipText, {0, 0}, {0, 80}); }

}  // namespace mirvo
