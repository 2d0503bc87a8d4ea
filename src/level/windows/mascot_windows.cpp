/*
 * Each window runs one routine from its opening: it dims the level, plays the mascot to its end,
 * closes itself and then tells the level to go on. What a routine spawns hangs under stage, and
 * closing clears that, so the next opening starts empty. The goal banner fills itself in from the
 * running level when it starts.
 */
#include "level/windows/mascot_windows.h"

#include "board/candy_game_manage.h"
#include "board/level_manage.h"
#include "engine/assets/template.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/skeleton/skeleton.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "framework/audio/sounds.h"
#include "framework/language/game_text.h"
#include "framework/ui/ui_manager.h"
#include "level/game_scene.h"

namespace mirvo {
namespace {

/// By goal type.
constexpr GameTextKey kGoalTexts[] = {
    GameTextKey::Goal_1, GameTextKey::Goal_2, GameTextKey::Goal_3, GameTextKey::Goal_4,
    GameTextKey::Goal_5, GameTextKey::Goal_6, GameTextKey::Goal_7, GameTextKey::Goal_8,
};

/// Says what the level asks for.
class GoalBanner final : public Component {
  void Describe(Schema& schema) override { MIRVO_FIELDS(icon_, count_, text_); }

  void Start() override {
    const int type = LevelManage::Instance->iLevelType;
    icon_->sprite = Sprite::Load(fmt::format("Target/target_{}", type));
    count_->SetText(GameScene::Instance->StillWanted());
    // Goal types count from 1 and the table from 0, so type 3 reads the third entry. A new type
    // needs a text there too.
    text_->SetText(GameText(kGoalTexts[type - 1]));
  }

  Ref<Image> icon_;
  Ref<Text> count_, text_;
};

}  // namespace

MIRVO_COMPONENT(GoalBanner);
MIRVO_COMPONENT(ReadyGoWindow);
MIRVO_COMPONENT(TipWinWindow);

void MascotWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(maskImage, stage);
}

void MascotWindow::OnClose() { stage->DestroyChildren(); }

void MascotWindow::Dim(float alpha) {
  // A fade still running from before would go on changing the same alpha, so it is stopped before
  // the mask starts again from clear.
  Tween::Kill(maskImage->object);
  maskImage->color.a = 0;
  Tween::Fade(maskImage, alpha, 0.3f);
}

Routine MascotWindow::PlayMascot(std::string path) {
  const Ref<Skeleton> mascot = Spawn(path, stage)->GetInChildren<Skeleton>();
  co_await Until([mascot] { return mascot->HasEnded(); });
}

Routine ReadyGoWindow::Run() {
  PlaySound(AudioKey::target_in);
  // Not awaited, so the level darkens while the mascot is already playing.
  Dim(0.5f);
  co_await PlayMascot("FXPre/Role/fx_role_kaichang/fx_role_kaichang");
  co_await Tween::Fade(maskImage, 0, 0.2f);
  UIManager::CloseUIWindow(this);
  // The game may be gone by the time the animation has ended, hence the check.
  if (CandyGameManage::InstanceManage) CandyGameManage::InstanceManage->InitEnd();
}

Routine TipWinWindow::PlayRole() {
  PlaySound(AudioKey::cheer);
  Dim(0.8f);
  Spawn("FXPre/UI/fx_ui_shengli_yanhua/fx_ui_shengli_yanhua", stage);
  // The effect gets a head start of 0.8 seconds before the mascot appears.
  co_await Seconds(0.8f);
  co_await PlayMascot("FXPre/Role/fx_role_win/fx_role_win");
  UIManager::CloseUIWindow(this);
  if (GameScene::Instance) GameScene::Instance->TipWinEnd();
}

}  // namespace mirvo
