#pragma once

#include <array>
#include <type_traits>

#include "platform/math/lanes.h"
#include "platform/math/quaternion.h"

namespace platform {

/// Column-major, as OpenGL takes it; the default is the identity.
struct Matrix4 {
    std::array<Vector4, 4> columns{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    /// Scales, then rotates, then moves.
    static constexpr Matrix4 FromPose(Vector3 position, Quaternion rotation, Vector3 scale = Vector3::One()) {
        if (!std::is_constant_evaluated())
            return IsMoveAlone(rotation, scale) ? FromPosition(position) : PoseInLanes(position, rotation, scale);
        const auto [x, y, z, w] = rotation;
        const Vector3 right = Vector3{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)} * scale.x;
        const Vector3 up = Vector3{2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)} * scale.y;
        const Vector3 forward = Vector3{2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)} * scale.z;
        return {{Vector4{right.x, right.y, right.z, 0}, Vector4{up.x, up.y, up.z, 0},
                 Vector4{forward.x, forward.y, forward.z, 0}, Vector4{position.x, position.y, position.z, 1}}};
    }
    /// Both look along +Z and give depths from -1 to 1.
    static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    constexpr Vector4 operator*(Vector4 v) const {
        return columns[0] * v.x + columns[1] * v.y + columns[2] * v.z + columns[3] * v.w;
    }

    constexpr Matrix4 operator*(const Matrix4& m) const {
        if (std::is_constant_evaluated())
            return {{*this * m.columns[0], *this * m.columns[1], *this * m.columns[2], *this * m.columns[3]}};
        return Product(m);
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

    /// The identity's bits and a scale of exactly one: `FromPose`'s sums then give the identity's columns, every zero
    /// positive, beside the position.
    static bool IsMoveAlone(Quaternion rotation, Vector3 scale) {
        const LaneMask unturned = std::bit_cast<LaneMask>(rotation) == std::bit_cast<LaneMask>(Quaternion::Identity());
        return LaneBits(unturned) == 0b1111 && SameBits(scale, Vector3::One());
    }
    /// `*this * FromPose(position)` to the bit, for a matrix whose every value is finite and none a negative zero
    /// (`AreFiniteWithoutNegativeZero`): the identity's columns add only zeros to each of its values, which leave it as
    /// it is, so that the product's three axes are this one's, and only the last column needs its sum.
    Matrix4 MovedBy(Vector3 position) const {
        Matrix4 moved = *this;
        moved.columns[3] = FromLanes<Vector4>(ToLanes(columns[0]) * position.x + ToLanes(columns[1]) * position.y +
                                              ToLanes(columns[2]) * position.z + ToLanes(columns[3]) * 1.0F);
        return moved;
    }

private:
    static Matrix4 FromPosition(Vector3 position) {
        Matrix4 moved;
        moved.columns[3] = {position.x, position.y, position.z, 1};
        return moved;
    }

    /// Each column of `FromPose` at once: the two products of each sum, the sum, doubled, taken from 1 on the diagonal,
    /// and scaled. A difference is the sum of the negated product, the same to the bit.
    static Matrix4 PoseInLanes(Vector3 position, Quaternion rotation, Vector3 scale) {
        const Lanes q = ToLanes(rotation);
        const Lanes zero{};
        const Lanes rightSum =
            Pick<1, 0, 0, 0>(q) * Pick<1, 1, 2, 0>(q) + Pick<2, 3, 3, 3>(q) * Pick<2, 2, 1, 3>(q) * Lanes{1, 1, -1, 1};
        const Lanes upSum =
            Pick<0, 0, 1, 0>(q) * Pick<1, 0, 2, 0>(q) + Pick<3, 2, 3, 3>(q) * Pick<2, 2, 0, 3>(q) * Lanes{-1, 1, 1, 1};
        const Lanes forwardSum =
            Pick<0, 1, 0, 0>(q) * Pick<2, 2, 0, 0>(q) + Pick<3, 3, 1, 3>(q) * Pick<1, 0, 1, 3>(q) * Lanes{1, -1, 1, 1};
        const Lanes right = rightSum * 2, up = upSum * 2, forward = forwardSum * 2;
        const Lanes rightAxis = __builtin_shufflevector(right, 1 - right, 4, 1, 2, 3) * scale.x;
        const Lanes upAxis = __builtin_shufflevector(up, 1 - up, 0, 5, 2, 3) * scale.y;
        const Lanes forwardAxis = __builtin_shufflevector(forward, 1 - forward, 0, 1, 6, 3) * scale.z;
        return {{FromLanes<Vector4>(__builtin_shufflevector(rightAxis, zero, 0, 1, 2, 4)),
                 FromLanes<Vector4>(__builtin_shufflevector(upAxis, zero, 0, 1, 2, 4)),
                 FromLanes<Vector4>(__builtin_shufflevector(forwardAxis, zero, 0, 1, 2, 4)),
                 Vector4{position.x, position.y, position.z, 1}}};
    }

    /// The product column by column, each column's four rows at once, summed in the order of `operator*(Vector4)`.
    Matrix4 Product(const Matrix4& m) const {
        const Lanes c0 = ToLanes(columns[0]), c1 = ToLanes(columns[1]), c2 = ToLanes(columns[2]),
                    c3 = ToLanes(columns[3]);
        Matrix4 product;
        for (size_t i = 0; i < columns.size(); ++i) {
            const Vector4 v = m.columns[i];
            product.columns[i] = FromLanes<Vector4>(c0 * v.x + c1 * v.y + c2 * v.z + c3 * v.w);
        }
        return product;
    }
};

} // namespace platform
