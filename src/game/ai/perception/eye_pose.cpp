#include "game/ai/perception/eye_pose.h"

#include "platform/math/lanes.h"
#include "platform/scene/game_object.h"

namespace game {
namespace {

using platform::LaneBits;
using platform::LaneMask;
using platform::Lanes;
using platform::ToLanes;
using platform::Vector4;

/// No offset, no turn and no stretch: the local pose of a handle that neither recoil nor shake has moved. Zeros of
/// either sign count.
bool IsAtRest(const Transform& handle) {
    const Vector3 position = handle.LocalPosition();
    const Vector3 scale = handle.LocalScale();
    const Lanes none{0, 0, 0, 1};
    const LaneMask still = (ToLanes(Vector4{position.x, position.y, position.z, 1}) == none) &
                           (ToLanes(handle.LocalRotation()) == none) &
                           (ToLanes(Vector4{scale.x, scale.y, scale.z, 1}) == Lanes{1, 1, 1, 1});
    return LaneBits(still) == 0b1111;
}

/// A child at rest multiplies its parent's matrix by the identity's columns and its position of zeros, and its
/// parent's rotation by a turn of none: each of its sums adds only zeros, of either sign, to one of the parent's own
/// values, which keeps that value's bits where it is finite and not itself a zero. The child's axes are finite again,
/// so what holds for it holds for a child at rest below it. A value times zero is zero only where it is finite.
bool PassesThroughUnchanged(const Transform& root, Quaternion rotation) {
    const platform::Matrix4& matrix = root.LocalToWorld();
    const Lanes zero{};
    const Lanes place = ToLanes(matrix.columns[3]);
    const Lanes turn = ToLanes(rotation);
    const Lanes timesZero = ToLanes(matrix.columns[0]) * zero + ToLanes(matrix.columns[1]) * zero +
                            ToLanes(matrix.columns[2]) * zero + place * zero;
    const LaneMask kept = (timesZero == zero) & (place != zero) & (turn * zero == zero) & (turn != zero);
    return LaneBits(kept) == 0b1111;
}

} // namespace

EyePose ReadEye(const Transform& eye, const Transform& root) {
    bool atRest = true;
    for (const Transform* handle = &eye; atRest && handle != &root; handle = handle->Parent())
        atRest = handle && IsAtRest(*handle);
    if (atRest) {
        const Quaternion rotation = root.Rotation();
        if (PassesThroughUnchanged(root, rotation))
            return {root.Position(), rotation};
    }
    return {eye.PositionFromParent(), eye.RotationFromParent()};
}

} // namespace game
