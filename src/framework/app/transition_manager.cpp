/*
 * Moves one cover image between clear and opaque by stepping a curve once a frame. A change runs
 * in two halves: LoadSceneIn fades the cover in and loads one scene, and a later LoadSceneOut
 * loads the next and fades the cover out. The flag m_isTransition is set only while a half runs,
 * whereas the cover object stays active across both.
 */
#include "framework/app/transition_manager.h"

#include "board/game_manage.h"
#include "engine/application.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"

namespace mirvo {
namespace {

constexpr int kLoadingPictures = 6;
/// How far the picture's opacity trails the cover's.
constexpr float kPictureLag = 0.15f;
/// Gives the new scene time to set itself up unseen.
constexpr float kHoldAfterLoad = 0.1f;

}  // namespace

MIRVO_COMPONENT(TransitionManager);

void TransitionManager::Describe(Schema& schema) {
  MIRVO_FIELDS(isDontDestroy, m_defaultTransDuration, m_defaultEffectColor, m_transImage, m_transLogoImage);
}

bool TransitionManager::IsChanging() const { return m_transImage->object->IsActive(); }

void TransitionManager::LoadSceneIn(std::string sceneName, Sprite sprite) {
  if (m_isTransition) return;
  SceneTransitionInit(sprite);
  const int picture = Random::Decoration().Int(1, kLoadingPictures + 1);
  m_transLogoImage->sprite = Sprite::Load(fmt::format("LoadingScene/loading_img_{}", picture));
  StartRoutine(FadeIn(std::move(sceneName)));
}

void TransitionManager::LoadSceneOut(std::string sceneName) {
  if (m_isTransition) return;
  Scenes::Load(std::move(sceneName));
  StartRoutine(FadeOut(kHoldAfterLoad));
}

void TransitionManager::InScene(Sprite sprite) {
  if (m_isTransition) return;
  SceneTransitionInit(sprite);
  // The flipped curve begins at the old one's end, so with the linear default the cover is opaque
  // at once and only the way out is gradual.
  StartRoutine(FadeOut(0));
}

Routine TransitionManager::FadeIn(std::string sceneName) {
  m_isTransition = true;
  co_await Fade(m_animCurve);
  // A board that fails to clear up must not leave the player behind the cover.
  if (GameManage::Instance) Guarded([] { GameManage::Instance->ExitGame(); });
  Scenes::Load(std::move(sceneName));
  // Must be cleared while the cover is still up, or LoadSceneOut would return at once and the
  // cover would stay.
  m_isTransition = false;
}

Routine TransitionManager::FadeOut(float hold) {
  m_isTransition = true;
  if (hold > 0) co_await Seconds(hold);
  co_await Fade(FlipCurve(m_animCurve));
  m_transImage->object->SetActive(false);
  m_isTransition = false;
}

Routine TransitionManager::Fade(Curve curve) {
  const double start = Time::Now();
  while (!Time::Reached(start + m_defaultTransDuration)) {
    SceneTransitionDirection(curve.Evaluate(static_cast<float>(Time::Now() - start) / m_defaultTransDuration));
    co_await NextFrame();
  }
  // Frames rarely land on the end: at 60 a second and 0.03 seconds the steps are about 0, 0.56 and
  // then this 1.
  SceneTransitionDirection(curve.Evaluate(1));
}

void TransitionManager::SceneTransitionInit(Sprite sprite) {
  m_transImage->sprite = sprite;
  m_transImage->object->SetActive(true);
  SceneTransitionDirection(0);
}

void TransitionManager::SceneTransitionDirection(float lerp) {
  m_transImage->color = m_defaultEffectColor.WithAlpha(lerp);
  // At 0.5 the picture has 0.35, and under the full cover 0.85.
  m_transLogoImage->color = m_defaultEffectColor.WithAlpha(std::max(lerp - kPictureLag, 0.0f));
}

Curve TransitionManager::FlipCurve(const Curve& curve) {
  std::vector<Curve::Key> keys;
  // A key at 0.25 with tangents in 2 and out 3 moves to 0.75 with in -3 and out -2: mirrored in
  // time, the sides swap and the slopes change sign.
  for (const Curve::Key& key : curve.Keys()) keys.push_back({1 - key.time, key.value, -key.outTangent, -key.inTangent});
  return Curve(std::move(keys));
}

}  // namespace mirvo
