// The cover over every change of scene. It fades in with a loading picture, the loading scene clears up behind it, and
// it fades out over the new scene. It comes with the first scene and stays for the run.
#pragma once

#include "engine/assets/sprite.h"
#include "engine/tween/curve.h"
#include "framework/singleton.h"

namespace mirvo {

class Image;

class TransitionManager : public SingletonMonoBehaviour<TransitionManager> {
 public:
  /// Covers the screen with `sprite` and loads the scene. These three do nothing while a fade runs.
  void LoadSceneIn(std::string sceneName, Sprite sprite);
  /// Loads the scene and uncovers the screen.
  void LoadSceneOut(std::string sceneName);
  /// Covers the screen and uncovers it again, within one scene.
  void InScene(Sprite sprite);

  /// From the beginning of a fade in to the end of the fade out.
  bool IsChanging() const;

  /// The curve run backwards over the times 0 to 1.
  static Curve FlipCurve(const Curve& curve);

  float defaultTransDuration() const { return m_defaultTransDuration; }
  Color defaultEffectColor() const { return m_defaultEffectColor; }

  void Describe(Schema& schema) override;

 private:
  Routine FadeIn(std::string sceneName);
  Routine FadeOut(float hold);
  Routine Fade(Curve curve);
  void SceneTransitionInit(Sprite sprite);
  void SceneTransitionDirection(float lerp);

  float m_defaultTransDuration = 0.03f;
  Color m_defaultEffectColor;
  Curve m_animCurve = Curve::Linear();
  bool m_isTransition = false;
  Ref<Image> m_transImage;
  Ref<Image> m_transLogoImage;
};

}  // namespace mirvo
