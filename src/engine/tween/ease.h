// The standard easing curves, which turn the fraction of time that has passed into the fraction of the way.
#pragma once

#include "engine/core/enum.h"

namespace mirvo {

// After `Linear`, each family comes as In, Out, InOut; `Eased` relies on that.
MIRVO_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart,
           OutQuart, InOutQuart, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce,
           InOutBounce);

/// Exactly 0 up to `t` = 0 and exactly 1 from `t` = 1 on. In between, the Back and Elastic curves overshoot.
float Eased(Ease ease, float t);

}  // namespace mirvo
