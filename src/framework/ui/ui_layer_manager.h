// Puts a window into the layer of its type. The layers are objects of the template "UI/UIManager", which gives each
// its sorting order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/canvas.h"
#include "framework/ui/ui_window_base.h"

namespace mirvo {

/// One set of the five layers.
class UICameraData : public Component {
 public:
  std::string m_key;
  Ref<Object> m_root;
  /// The canvas that keeps the set in the camera's view.
  Ref<Canvas> m_camera;
  Ref<Object> m_GameUILayerParent;
  Ref<Object> m_FixedLayerParent;
  Ref<Object> m_NormalLayerParent;
  Ref<Object> m_TopbarLayerParent;
  Ref<Object> m_PopUpLayerParent;

  Ref<Object> LayerParent(UIType type) const;

  void Describe(Schema& schema) override;
};

class UILayerManager : public Component {
 public:
  std::vector<Ref<UICameraData>> UICameraList;

  /// Stretches the window over its layer, above those that are there. Without a key, the window's own holds.
  void SetLayer(Ref<UIWindowBase> window, std::string_view cameraKey = {}) const;
  /// The first set for an empty key. Throws when there is no such set.
  Ref<UICameraData> GetUICameraDataByKey(std::string_view key) const;

  void Describe(Schema& schema) override;

 private:
  void Awake() override;
};

}  // namespace mirvo
