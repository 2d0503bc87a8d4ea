#include "framework/ui/game_top_tip.h"

#include <string>
#include <utility>

#include "engine/core/per_run.h"
#include "engine/input/input.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/input_field.h"

namespace mirvo {
namespace {

constexpr float kStartScale = 0.5f;
constexpr float kPopTime = 0.1f;
constexpr float kRise = 50;
constexpr float kRiseTime = 2;

/// A toast raised where the scene has none, such as at start-up or on the loading scene, for the next one to show.
struct WaitingToast {
  std::string text;
};

}  // namespace

MIRVO_COMPONENT(GameTopTip);

void GameTopTip::Describe(Schema& schema) { MIRVO_FIELDS(txtTip); }

void GameTopTip::Awake() {
  fTipDefaultPosY = txtTip->anchoredPosition.y;
  Rest();
  if (std::string waiting = std::exchange(PerRun<WaitingToast>().text, {}); !waiting.empty()) Tip(waiting);
}

void GameTopTip::Update() {
  // A trial of the toast, for whoever has a keyboard and is not writing with it.
  if (Input::KeyPressed(Key::T) && !InputField::Focused()) Tip("测试游戏提示");
}

void GameTopTip::Show(std::string_view text) {
  if (const Ref<GameTopTip> toast = Object::FindComponent<GameTopTip>()) {
    toast->Tip(text);
  } else {
    PerRun<WaitingToast>().text = text;
  }
}

void GameTopTip::Clear() {
  PerRun<WaitingToast>().text.clear();
  if (const Ref<GameTopTip> toast = Object::FindComponent<GameTopTip>()) {
    Tween::Kill(toast->txtTip);
    toast->Rest();
  }
}

void GameTopTip::Tip(std::string_view strText) {
  txtTip->SetActive(true);
  txtTip->GetInChildren<Text>()->SetText(strText);
  txtTip->anchoredPosition.y = fTipDefaultPosY;
  txtTip->SetScale(kStartScale);
  bTipFlying = true;

  Tween::Kill(txtTip);
  Tween::Scale(txtTip, 1, kPopTime);
  Tween::MoveAnchored(txtTip, txtTip->anchoredPosition + Vec2{0, kRise}, kRiseTime)
      .OnComplete({this, &GameTopTip::Rest});
}

void GameTopTip::Rest() {
  bTipFlying = false;
  txtTip->anchoredPosition.y = fTipDefaultPosY;
  txtTip->SetActive(false);
}

}  // namespace mirvo
