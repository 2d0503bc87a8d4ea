// Small tools for the templates and code of the interface.
#pragma once

#include <string>

#include "engine/scene/object.h"

namespace mirvo {

/// Draws an effect or a panel at a fixed sorting order: through its canvas, or else each of its active graphics.
class LayerSort : public Component {
 public:
  int order = 0;

  void Describe(Schema& schema) override;

 private:
  void Start() override;
};

/// Notes on an object which style and which text it was made for.
class UIStyleComponent : public Component {
 public:
  std::string m_styleID;
  std::string m_languageID;

  void Describe(Schema& schema) override;
};

class UITools {
 public:
  /// An instance that is named by its whole path. A missing template is logged, and the answer is empty.
  static Ref<Object> CreateUiItem(const std::string& name, Ref<Object> parent = {});
};

}  // namespace mirvo
