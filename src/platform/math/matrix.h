#pragma once

#include <array>

#include "platform/math/quaternion.h"

namespace platform {

/// Column-major, as OpenGL takes it; the default is the identity.
struct Matrix4 {
    std::array<Vector4, 4> columns{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    /// Scales, then rotates, then moves.
    static Matrix4 FromPose(Vector3 position, Quaternion rotation, Vector3 scale = Vector3::One());
    /// Both look along +Z and give depths from -1 to 1.
    static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    constexpr Vector4 operator*(Vector4 v) const {
        return columns[0] * v.x + columns[1] * v.y + columns[2] * v.z + columns[3] * v.w;
    }

    constexpr Matrix4 operator*(const Matrix4& m) const {
        return {{*this * m.columns[0], *this * m.columns[1], *this * m.columns[2], *this * m.columns[3]}};
    }

    constexpr bool operator==(const Matrix4&) const = default;

    constexpr Vector3 TransformPoint(Vector3 point) const { return TransformVector(point) + Translation(); }
    constexpr Vector3 TransformVector(Vector3 v) const {
        return (columns[0] * v.x + columns[1] * v.y + columns[2] * v.z).XYZ();
    }

    constexpr Vector3 Translation() const { return columns[3].XYZ(); }
    const float* Data() const { return &columns[0].x; }

    /// All zeroes when there is none, as with a scale of zero.
    Matrix4 Inverse() const;
    Matrix4 Transposed() const;
};

} // namespace platform
