#pragma once

#include <type_traits>

#include "platform/math/lanes.h"
#include "platform/math/vector.h"

namespace platform {

/// A rotation; the default is none. `a * b` turns by `b` first.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion Identity() { return {}; }
    /// Turns about Z, then X, then Y. Positive y turns right, positive x looks down.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// A zero `forward` gives no rotation.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    /// Each angle is from 0 up to, but not including, 360.
    Vector3 EulerAngles() const;
    /// `EulerAngles().x` to the bit, without working out the other two.
    float EulerPitch() const;
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    constexpr bool operator==(const Quaternion&) const = default;
    constexpr Quaternion& operator*=(Quaternion q) { return *this = *this * q; }

    constexpr Quaternion operator*(Quaternion q) const {
        if (std::is_constant_evaluated())
            return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                    w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
        return Product(q);
    }

    constexpr Vector3 operator*(Vector3 v) const {
        const Vector3 axis{x, y, z};
        const Vector3 twice = Cross(axis, v) * 2;
        return v + twice * w + Cross(axis, twice);
    }

private:
    /// The four sums at once. A difference is the sum of the negated product, which is the same to the bit, so the
    /// last lane's `- x * q.x - y * q.y` are added as negated products.
    Quaternion Product(Quaternion q) const {
        const Lanes a = ToLanes(*this);
        const Lanes b = ToLanes(q);
        const Lanes negateLast{1, 1, 1, -1};
        const Lanes first = Pick<3, 3, 3, 3>(a) * b;
        const Lanes second = Pick<0, 1, 2, 0>(a) * negateLast * Pick<3, 3, 3, 0>(b);
        const Lanes third = Pick<1, 2, 0, 1>(a) * negateLast * Pick<2, 0, 1, 1>(b);
        const Lanes fourth = Pick<2, 0, 1, 2>(a) * Pick<1, 2, 0, 2>(b);
        return FromLanes<Quaternion>(first + second + third - fourth);
    }
};

constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

/// The size of the turn between two rotations, from 0 to 180.
float Angle(Quaternion a, Quaternion b);
/// Normalised, along the shorter way.
Quaternion Lerp(Quaternion from, Quaternion to, float t);
Quaternion Slerp(Quaternion from, Quaternion to, float t);
Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

} // namespace platform
