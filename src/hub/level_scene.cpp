// The hub between levels.
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "framework/audio/sounds.h"
#include "framework/language/language_manager.h"
#include "profile/buy_lives_window.h"
#include "profile/user_data.h"
#include "profile/user_data_difficult.h"

namespace mirvo {

// TODO: the five pages, the arrival sequence and the play window. So far there is only the way into the next level.
class LevelScene final : public Component {
  void Describe(Schema& schema) override {
    MIRVO_FIELDS(levelText, lifeText, goldText);
    MIRVO_HANDLERS(OnClickPlay);
  }

  void Start() override {
    UserDataDifficult::Instance->isDifficultLevel = false;
    PlayMusic(AudioKey::bg_music_level);
    levelText->SetText(
        LanguageManager::GetTextByKey(LanguageENKey::Play_title, UserData::Instance->GetUserSelectLevel()));
  }

  void Update() override {
    if (!UserData::Instance->GetInfiniteLife()) UserData::Instance->UpdataUserLife();
    lifeText->SetText(UserData::Instance->GetUserLife());
    goldText->SetText(UserData::Instance->GetUserGold());
  }

  void OnClickPlay() {
    if (BuyLivesWindow::HasLifeOrOpens()) GameEntry::ChangeScene(ApplicationManager::GameScene);
  }

  Ref<Text> levelText, lifeText, goldText;
};

MIRVO_COMPONENT(LevelScene);

}  // namespace mirvo
