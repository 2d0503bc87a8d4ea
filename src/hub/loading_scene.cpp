// The scene between any two others. Behind the transition's cover it drops all that belonged to the scene being left,
// then has the transition load the one that was asked for.
#include "engine/scene/schema.h"
#include "framework/app/application_manager.h"
#include "framework/app/transition_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/timer.h"
#include "framework/records/count_down.h"
#include "framework/ui/ui_manager.h"

namespace mirvo {

class LoadingScene : public Component {
  void Start() override {
    UIManager::CloseAllUI(/*isPlayAnim=*/false);
    GlobalEvent::RemoveAllEvent();
    Timer::DestroyAllTimer();
    CountDownTimerManager::Instance->ClearAllCountDown();
    TransitionManager::Instance->LoadSceneOut(ApplicationManager::SceneName());
  }
};

MIRVO_COMPONENT(LoadingScene);

}  // namespace mirvo
