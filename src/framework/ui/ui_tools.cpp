/*
 * Sets sorting orders when an object starts, and creates interface items from templates. The style
 * component only carries its two ids.
 */
#include "framework/ui/ui_tools.h"

#include "engine/core/logger.h"
#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "engine/scene/schema.h"
#include "framework/resources/game_object_manager.h"
#include "framework/resources/resource_manager.h"

namespace mirvo {

MIRVO_COMPONENT(LayerSort);
MIRVO_COMPONENT(UIStyleComponent);

void LayerSort::Describe(Schema& schema) { MIRVO_FIELDS(order); }

void LayerSort::Start() {
  if (const Ref<Canvas> canvas = object->Get<Canvas>()) {
    canvas->order = order;
    // With a canvas on the object itself, the graphics beneath keep their own orders.
    return;
  }
  for (const Ref<Graphic>& graphic : object->GetAllInChildren<Graphic>()) {
    // Graphics that are inactive at this moment are passed over and keep their order, even if they
    // are activated later.
    if (graphic->object->IsActiveInTree()) graphic->order = order;
  }
}

void UIStyleComponent::Describe(Schema& schema) { MIRVO_FIELDS(m_styleID, m_languageID); }

Ref<Object> UITools::CreateUiItem(const std::string& name, Ref<Object> parent) {
  const auto prefab = ResourceManager::Load<Template>(name);
  if (!prefab) {
    Logger::Error("CreateItem error dont find :{}", name);
    return {};
  }
  const Ref<Object> item = GameObjectManager::CreateGameObject(prefab, parent);
  item->name = name;
  if (parent) item->SetScale(1);
  return item;
}

}  // namespace mirvo
