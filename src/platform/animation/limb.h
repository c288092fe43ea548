#pragma once

#include "platform/math/vector.h"

namespace platform {

/// Where the elbow or knee of a two-bone limb lies when it reaches from `root` for `target`, bent towards `bend`.
/// A target out of reach straightens the limb.
Vector3 MiddleJoint(Vector3 root, Vector3 target, float upperLength, float lowerLength, Vector3 bend);

} // namespace platform
