// Base of windows and of the items in their lists. It has a name and an id, and finds by name the children that its
// template lists with `bind="m_objectList"`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/string_map.h"
#include "engine/scene/object.h"
#include "framework/events/global_event.h"

namespace mirvo {

class UIBase : public Component {
 public:
  void Init(int id);

  const std::string& UIName() const { return object->name; }
  /// Tells the open copies of one name apart; -1 until `Init`.
  int UIID() const { return m_UIID; }
  std::string UIEventKey() const { return UIName() + std::to_string(m_UIID); }

  void CreateObjectTable();
  /// These throw for a child that is not listed.
  Ref<Object> GetGameObject(std::string_view name);
  /// The child's home: its anchored position when it was first entered in the table.
  Vec2 GetGameObjectPostion(std::string_view name);
  /// Every object is a rectangle, so this is the child itself.
  Ref<Object> GetRectTransform(std::string_view name) { return GetGameObject(name); }

  virtual void RemoveAllListener();

  void Describe(Schema& schema) override;

 protected:
  /// Once, when the object table is there.
  virtual void OnInit() {}
  virtual void OnUIDestroy() {}

  /// What `RemoveAllListener` takes off the event bus.
  std::vector<EventHandRegisterInfo> m_EventListeners;

 private:
  int m_UIID = -1;
  std::vector<Ref<Object>> m_objectList;
  StringMap<Ref<Object>> m_objects;
  StringMap<Vec2> m_objectsPostion;
};

}  // namespace mirvo
