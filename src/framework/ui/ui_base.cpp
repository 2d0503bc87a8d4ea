/*
 * Turns the listed children into two tables by name, one of objects and one of home positions.
 * Init sets the id and fills the tables before OnInit runs, so OnInit can look children up. A
 * lookup that finds its table empty fills it first.
 */
#include "framework/ui/ui_base.h"

#include "engine/core/logger.h"
#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(UIBase);

void UIBase::Describe(Schema& schema) { MIRVO_FIELDS(m_objectList); }

void UIBase::Init(int id) {
  m_UIID = id;
  CreateObjectTable();
  OnInit();
}

void UIBase::CreateObjectTable() {
  m_objects.clear();
  for (std::size_t index = 0; index < m_objectList.size(); ++index) {
    const Ref<Object> child = m_objectList[index];
    if (!child) {
      Logger::Warn("{} m_objectList[{}] is Null !", UIName(), index);
    } else if (m_objects.emplace(child->name, child).second) {
      // Positions are not cleared with the objects, and emplace keeps an existing entry. A child
      // entered at (0, 0) and since moved to (1000, 0) still has its home at (0, 0) after a
      // rebuild.
      m_objectsPostion.emplace(child->name, child->anchoredPosition);
    } else {
      // The first child listed under a name keeps it.
      Logger::Error("CreateObjectTable ContainsKey ->{}<-", child->name);
    }
  }
}

Ref<Object> UIBase::GetGameObject(std::string_view name) {
  if (m_objects.empty()) CreateObjectTable();
  const auto found = m_objects.find(name);
  if (found == m_objects.end()) {
    throw std::out_of_range(fmt::format("UIWindowBase GetGameObject error: {} dont find ->{}<-", UIName(), name));
  }
  if (!found->second) {
    throw DeadReference(fmt::format("UIWindowBase GetGameObject error: {} m_objects[{}] is null !!", UIName(), name));
  }
  return found->second;
}

Vec2 UIBase::GetGameObjectPostion(std::string_view name) {
  if (m_objectsPostion.empty()) CreateObjectTable();
  const auto found = m_objectsPostion.find(name);
  if (found != m_objectsPostion.end()) return found->second;
  throw std::out_of_range(fmt::format("UIWindowBase GetGameObjectPostion error: {} dont find ->{}<-", UIName(), name));
}

void UIBase::RemoveAllListener() {
  // The list is emptied before the loop, so a second call removes nothing twice.
  for (const EventHandRegisterInfo& listener : std::exchange(m_EventListeners, {})) listener.RemoveListener();
}

}  // namespace mirvo
