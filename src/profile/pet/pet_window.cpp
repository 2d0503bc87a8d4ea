// The pet's room. It is only a frame: the components in its template do the rest.
#include "engine/scene/schema.h"
#include "framework/ui/ui_window_base.h"

namespace mirvo {
namespace {

class PetWindow final : public UIWindowBase {};

}  // namespace

MIRVO_COMPONENT(PetWindow);

}  // namespace mirvo
