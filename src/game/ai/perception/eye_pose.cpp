#include "game/ai/perception/eye_pose.h"

#include <optional>

#include "platform/math/lanes.h"
#include "platform/scene/game_object.h"

namespace game {
namespace {

using platform::LaneBits;
using platform::LaneMask;
using platform::Lanes;
using platform::ToLanes;
using platform::Vector4;

const Lanes k_none{0, 0, 0, 1};
const Lanes k_unscaled{1, 1, 1, 1};

/// No turn and no stretch, zeros of either sign counting.
bool IsOnlyMoved(const Transform& handle) {
    const Vector3 scale = handle.LocalScale();
    return LaneBits((ToLanes(handle.LocalRotation()) == k_none) &
                    (ToLanes(Vector4{scale.x, scale.y, scale.z, 1}) == k_unscaled)) == 0b1111;
}

/// Nor an offset: the local pose of a handle that neither recoil nor shake has moved.
bool IsAtRest(const Transform& handle) {
    const Vector3 position = handle.LocalPosition();
    return LaneBits(ToLanes(Vector4{position.x, position.y, position.z, 1}) == k_none) == 0b1111 && IsOnlyMoved(handle);
}

/// A value times zero is zero only where it is finite.
bool IsFinite(const platform::Matrix4& matrix) {
    const Lanes zero{};
    const Lanes timesZero = ToLanes(matrix.columns[0]) * zero + ToLanes(matrix.columns[1]) * zero +
                            ToLanes(matrix.columns[2]) * zero + ToLanes(matrix.columns[3]) * zero;
    return LaneBits(timesZero == zero) == 0b1111;
}

/// A child at rest multiplies its parent's matrix by the identity's columns and its position of zeros, and its
/// parent's rotation by a turn of none: each of its sums adds only zeros, of either sign, to one of the parent's own
/// values, which keeps that value's bits where it is finite and not itself a zero. The child's axes are finite again
/// where the parent's are, so what holds for it holds for a child at rest below it.
bool PassesThroughUnchanged(const EyePose& pose) {
    const Lanes zero{};
    const Lanes place = ToLanes(Vector4{pose.position.x, pose.position.y, pose.position.z, 1});
    const Lanes turn = ToLanes(pose.rotation);
    return LaneBits((place * zero == zero) & (place != zero) & (turn * zero == zero) & (turn != zero)) == 0b1111;
}

/// The root's world pose, where the axes of its matrix are surely finite. A root that is only moved has its parent's
/// axes with zeros added, and its place is the parent's matrix applied to its local position: where that place is
/// finite, so is every value of the parent's matrix that it is made from, and so are the root's axes. Its place and
/// turn are then worked out from the parent's without refreshing its own.
std::optional<EyePose> RootPose(const Transform& root) {
    if (root.Parent() && IsOnlyMoved(root))
        return EyePose{root.PositionFromParent(), root.RotationFromParent()};
    if (!IsFinite(root.LocalToWorld()))
        return std::nullopt;
    return EyePose{root.Position(), root.Rotation()};
}

} // namespace

EyePose ReadEye(const Transform& eye, const Transform& root) {
    bool atRest = true;
    for (const Transform* handle = &eye; atRest && handle != &root; handle = handle->Parent())
        atRest = handle && IsAtRest(*handle);
    if (atRest)
        if (const std::optional<EyePose> pose = RootPose(root); pose && PassesThroughUnchanged(*pose))
            return *pose;
    return {eye.PositionFromParent(), eye.RotationFromParent()};
}

} // namespace game
