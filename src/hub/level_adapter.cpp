// Fits the hub to the screen: each page is as wide as it, and on a wide one the things at the sides are smaller.
#include "engine/application.h"
#include "engine/render/canvas.h"
#include "engine/scene/schema.h"
#include "hub/level_scene.h"
#include "hub/level_scroll_view.h"

namespace mirvo {
namespace {

constexpr float kWideAspect = 0.564f, kWideScale = 0.8f;

class LevelAdapter final : public Component {
  void Describe(Schema& schema) override { MIRVO_FIELDS(contentRtf, pages, sidePanels); }
  void Start() override { InitAdapter(); }

  void Update() override {
    if (Screen::Aspect() != fittedAspect_) InitAdapter();
  }

  void InitAdapter() {
    fittedAspect_ = Screen::Aspect();
    const float width = Canvas::ScreenSize().x;
    contentRtf->sizeDelta.x = width * static_cast<float>(pages.size());
    for (int page = 0; page < std::ssize(pages); ++page) {
      pages[page]->sizeDelta.x = width;
      pages[page]->anchoredPosition.x = width * static_cast<float>(page - LevelScene::kHome);
    }
    for (const Ref<Object>& panel : sidePanels) panel->SetScale(fittedAspect_ > kWideAspect ? kWideScale : 1);
    object->Get<LevelScrollView>()->Snap();
  }

  Ref<Object> contentRtf;
  std::vector<Ref<Object>> pages, sidePanels;
  float fittedAspect_ = 0;
};

}  // namespace

MIRVO_COMPONENT(LevelAdapter);

}  // namespace mirvo
