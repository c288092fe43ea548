#pragma once

#include <array>

#include "platform/math/geometry.h"

namespace platform {

/// The space that a projection shows.
class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);

    /// May also be true for a box just outside a corner.
    bool Intersects(const Bounds& bounds) const;

private:
    std::array<Vector4, 6> m_planes;
};

/// One way of looking at the world: a camera's, the sun's or a menu's.
struct View {
    Matrix4 viewProjection;
    Vector3 eye;
    Quaternion rotation;

    static View From(Vector3 eye, Quaternion rotation, const Matrix4& projection) {
        return {projection * Matrix4::FromPose(rotation.Inverse() * -eye, rotation.Inverse()), eye, rotation};
    }

    Vector3 Right() const { return rotation * Vector3::Right(); }
    Vector3 Up() const { return rotation * Vector3::Up(); }
    Vector3 Forward() const { return rotation * Vector3::Forward(); }
};

} // namespace platform
