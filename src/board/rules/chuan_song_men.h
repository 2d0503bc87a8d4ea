// The light of a portal's art, which can be made to flash.
#pragma once

#include "engine/scene/object.h"

namespace mirvo {

class ChuanSongMen : public Component {
 public:
  Ref<Object> light;

  void Show();

  void Describe(Schema& schema) override;
};

}  // namespace mirvo
