#pragma once

#include "platform/math/geometry.h"

namespace platform {
class Transform;
}

namespace game {

using platform::Quaternion;
using platform::Transform;
using platform::Vector3;

/// Where a bot's eye stands and how it turns in the world.
struct EyePose {
    Vector3 position;
    Quaternion rotation;

    Vector3 Forward() const { return rotation * Vector3::Forward(); }
    Vector3 InverseTransformDirection(Vector3 world) const { return rotation.Inverse() * world; }
};

/// The eye's `Position()` and `Rotation()` to the bit, for an eye read once before it moves again. While the eye and
/// the handles between it and `root`, above it, are at rest, the pose is the root's, and that of a root that is only
/// moved is worked out from its parent's: no world pose below the parent is refreshed. Otherwise it is worked out from
/// the eye's parent's.
EyePose ReadEye(const Transform& eye, const Transform& root);

} // namespace game
