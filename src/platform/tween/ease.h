/*
 * Names the easing curves and declares the function that evaluates them.
 */
#pragma once

#include "platform/base/enum_names.h"

namespace platform {

// The values index the curve table in ease.cpp, so a new one needs its curve at the same place
// there and its name in the list below. InOutBounce has to stay last, as the size check counts up
// to it.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};
ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart,
           OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack,
           InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce);

/// Exactly 0 at and before 0, and exactly 1 at and after 1.
float Evaluate(Ease ease, float t);

} // namespace platform
