/*
 * Chooses a camera set by key and hangs a window under the layer object that matches its type. One
 * table of member pointers, indexed by UIType, serves both the choice of layer and the check in
 * Awake. That check logs empty references but stops nothing.
 */
#include "framework/ui/ui_layer_manager.h"

#include "engine/core/logger.h"
#include "engine/scene/schema.h"

namespace mirvo {
namespace {

// Points to a member rather than an object, so one table fits every camera set. The order of its
// rows must follow the values of UIType.
struct Layer {
  Ref<Object> UICameraData::*parent;
  std::string_view name;
};

/// By `UIType`.
constexpr std::array<Layer, 5> kLayers{{
    {&UICameraData::m_GameUILayerParent, "GameUILayerParent"},
    {&UICameraData::m_FixedLayerParent, "FixedLayerParent"},
    {&UICameraData::m_NormalLayerParent, "NormalLayerParent"},
    {&UICameraData::m_TopbarLayerParent, "TopbarLayerParent"},
    {&UICameraData::m_PopUpLayerParent, "popUpLayerParent"},
}};

void ReportMissingParts(const UICameraData& set, std::size_t index) {
  const std::string which = fmt::format("key : {} index : {}", set.m_key, index);
  if (!set.m_root) Logger::Error("UILayerManager :Root is null!  {}", which);
  if (!set.m_camera) Logger::Error("UILayerManager :Camera is null!  {}", which);
  for (const Layer& layer : kLayers) {
    if (!(set.*layer.parent)) Logger::Error("UILayerManager :{} is null! {}", layer.name, which);
  }
}

}  // namespace

MIRVO_COMPONENT(UICameraData);
MIRVO_COMPONENT(UILayerManager);

void UICameraData::Describe(Schema& schema) {
  MIRVO_FIELDS(m_key, m_root, m_camera, m_GameUILayerParent, m_FixedLayerParent, m_NormalLayerParent,
               m_TopbarLayerParent, m_PopUpLayerParent);
}

Ref<Object> UICameraData::LayerParent(UIType type) const {
  // A type beyond the five rows, such as 5, makes at() throw std::out_of_range.
  return this->*kLayers.at(static_cast<std::size_t>(type)).parent;
}

void UILayerManager::Describe(Schema& schema) { MIRVO_FIELDS(UICameraList); }

void UILayerManager::Awake() {
  for (std::size_t index = 0; index < UICameraList.size(); ++index) ReportMissingParts(*UICameraList[index], index);
}

void UILayerManager::SetLayer(Ref<UIWindowBase> window, std::string_view cameraKey) const {
  // A key from the caller outranks the window's own. If both are empty, the first set is taken.
  const Ref<UICameraData> set = GetUICameraDataByKey(cameraKey.empty() ? window->cameraKey : cameraKey);
  Object& placed = *window->object;
  placed.SetParent(set->LayerParent(window->m_UIType));
  // Set afresh on each call, since a reused window passes through here again at every opening.
  placed.SetScale(1);
  placed.sizeDelta = {0, 0};
  if (window->m_UIType != UIType::GameUI) placed.Stretch();
}

Ref<UICameraData> UILayerManager::GetUICameraDataByKey(std::string_view key) const {
  for (const Ref<UICameraData>& set : UICameraList) {
    // An empty key matches the first set, so with one the throw below is reached only when the
    // list is empty.
    if (key.empty() || set->m_key == key) return set;
  }
  throw std::out_of_range(key.empty() ? "UICameraList is null ! " : fmt::format("Dont Find UILayerData by {}", key));
}

}  // namespace mirvo
