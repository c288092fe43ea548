/*
 * Small float vectors with the arithmetic, measures and interpolation that rotations, springs and
 * animation tracks build on. Operators return new values, and the compound forms assign that
 * result back. Templates over AnyVector serve Vector2 and Vector3 alike, while Vector4 carries
 * just a few operators of its own. Normalized turns a vector too short to have a direction into
 * zero, so callers can test for zero instead of guarding a division.
 */
#pragma once

#include <algorithm>
#include <type_traits>

#include "platform/math/lanes.h"
#include "platform/math/scalar.h"

// Left-handed: +X right, +Y up, +Z forward. `==` is exact; `Approximately` forgives rounding.
namespace platform {

// A declaration is enough, because the functions below take the generator by reference.
class Random;

/// A vector this short has no direction: it normalises to zero.
constexpr float k_minVectorLength = 1e-5f;

struct Vector2 {
    float x = 0;
    float y = 0;

    static constexpr Vector2 Zero() { return {}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Right() { return {1, 0}; }

    // Zero selects x and any other index selects y; the reference lets callers write through it.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
    // Compares as floats do: -0 equals 0, and a vector holding NaN is unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vector2 operator-(Vector2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
    constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
    constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector2& operator/=(float divisor) { return *this = *this / divisor; }
    // Lets the factor stand on the left as well, as in `2 * v`.
    friend constexpr Vector2 operator*(float factor, Vector2 v) { return v * factor; }

    // Saves the square root where lengths are merely compared; the other side must then be squared
    // too.
    constexpr float SqrLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SqrLength()); }
    // {3, 4} has length 5 and gives {0.6, 0.8}. A NaN length fails the comparison and gives zero.
    Vector2 Normalized() const { return Length() > k_minVectorLength ? *this / Length() : Vector2(); }
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static constexpr Vector3 Zero() { return {}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    // Zero selects x, 1 selects y and any other index selects z.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector3 operator-(Vector3 v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
    constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
    constexpr Vector3& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector3& operator/=(float divisor) { return *this = *this / divisor; }
    friend constexpr Vector3 operator*(float factor, Vector3 v) { return v * factor; }

    // Returns a copy with one component replaced; the vector itself stays as it is.
    constexpr Vector3 WithX(float value) const { return {value, y, z}; }
    constexpr Vector3 WithY(float value) const { return {x, value, z}; }
    constexpr Vector3 WithZ(float value) const { return {x, y, value}; }
    constexpr Vector2 XY() const { return {x, y}; }
    // The ground plane seen from above: z lands in the result's y.
    constexpr Vector2 XZ() const { return {x, z}; }

    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SqrLength()); }
    Vector3 Normalized() const { return Length() > k_minVectorLength ? *this / Length() : Vector3(); }
    // One infinite or NaN component is enough to make this false.
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

// The order x, y, z, w must match Quaternion's, because ClipTrack::Evaluate reinterprets the bits
// of one as the other. Unlike there, w starts at 0, so a default Vector4 is not a rotation.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr bool operator==(const Vector4&) const = default;
    // Outside constant evaluation the four lanes are worked at once, each as it would be alone.
    constexpr Vector4 operator+(Vector4 v) const {
        if (!std::is_constant_evaluated())
            return FromLanes<Vector4>(ToLanes(*this) + ToLanes(v));
        return {x + v.x, y + v.y, z + v.z, w + v.w};
    }
    constexpr Vector4 operator-(Vector4 v) const {
        if (!std::is_constant_evaluated())
            return FromLanes<Vector4>(ToLanes(*this) - ToLanes(v));
        return {x - v.x, y - v.y, z - v.z, w - v.w};
    }
    constexpr Vector4 operator*(float factor) const {
        if (!std::is_constant_evaluated())
            return FromLanes<Vector4>(ToLanes(*this) * factor);
        return {x * factor, y * factor, z * factor, w * factor};
    }
    // Drops w without dividing by it.
    constexpr Vector3 XYZ() const { return {x, y, z}; }
};

constexpr float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// The product of both lengths and the cosine between them: zero at right angles, negative when the
// directions point apart.
constexpr float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Order matters, since swapping the arguments flips the sign: Cross(Up, Forward) is Right, and
// Cross(Forward, Up) is Left. The result is zero for parallel vectors, which callers use to detect
// that no axis exists.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// Multiplies axis by axis.
constexpr Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

constexpr Vector3 Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Works axis by axis, so the result can be a corner that is neither input: {1, 5, 0} and {2, 3, 0}
// give {1, 3, 0}. A NaN in `a` stays, while one in `b` is passed over.
constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

constexpr Vector3 Abs(Vector3 v) {
    return Max(v, -v);
}

// Keeps floats out of the templates below, so that the scalar Lerp, MoveTowards and Approximately
// remain separate overloads.
template <typename V>
concept AnyVector = std::same_as<V, Vector2> || std::same_as<V, Vector3>;

// In these the first argument decides the type, so the others may be written in braces.
template <AnyVector V>
float Distance(V a, std::type_identity_t<V> b) {
    return (b - a).Length();
}

template <AnyVector V>
constexpr float SqrDistance(V a, std::type_identity_t<V> b) {
    return (b - a).SqrLength();
}

template <AnyVector V>
constexpr bool Approximately(V a, std::type_identity_t<V> b) {
    // The tolerance is a fixed distance, unlike the scalar version, whose tolerance grows with the
    // values. Near 1000 neighbouring floats are about 0.00006 apart, so there only equal
    // coordinates pass.
    return SqrDistance(a, b) < Square(k_minVectorLength);
}

template <AnyVector V>
constexpr V LerpUnclamped(V from, std::type_identity_t<V> to, float t) {
    // A `t` outside 0 to 1 carries on along the line: from 2 to 4 at 1.5 gives 5. At 1, rounding
    // can leave the result slightly off `to`.
    return from + (to - from) * t;
}

template <AnyVector V>
constexpr V Lerp(V from, std::type_identity_t<V> to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

template <AnyVector V>
V ClampLength(V v, float maxLength) {
    // {6, 8} with a limit of 5 is scaled by 5 / 10 to {3, 4}. An infinite limit, the default speed
    // of SmoothDamp, leaves finite vectors unchanged.
    return v.SqrLength() > Square(maxLength) ? v * (maxLength / v.Length()) : v;
}

template <AnyVector V>
V MoveTowards(V current, std::type_identity_t<V> target, float maxDistance) {
    const float distance = Distance(current, target);
    // Returning the target itself ends the motion exactly there, with no rounding left over. With
    // 10 to go and 4 allowed, the step covers 0.4 of the way. The test for zero matters when
    // maxDistance is negative, where the division would be 0 / 0.
    return distance == 0 || distance <= maxDistance ? target : current + (target - current) * (maxDistance / distance);
}

/// From 0 to 180; 0 when either is zero.
template <AnyVector V>
float Angle(V a, std::type_identity_t<V> b) {
    constexpr float smallestProduct = 1e-15f;
    const float lengths = std::sqrt(a.SqrLength() * b.SqrLength());
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN, hence
    // the clamp. The test on the lengths comes first to avoid dividing by zero.
    return lengths < smallestProduct ? 0 : std::acos(Clamp(Dot(a, b) / lengths, -1, 1)) * k_radiansToDegrees;
}

/// Positive when `to` lies counter-clockwise of `from`.
float SignedAngle(Vector2 from, Vector2 to);
/// About the up axis, positive is a turn to the right.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

// `onto` may have any length, as only its direction counts.
Vector3 Project(Vector3 v, Vector3 onto);
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
// The normal must have length 1: {0, -1, 0} against {0, 1, 0} gives {0, 1, 0}, but against {0, 2,
// 0} it gives {0, 7, 0}.
Vector3 Reflect(Vector3 v, Vector3 unitNormal);
/// Some unit vector at right angles to `v`.
Vector3 AnyPerpendicular(Vector3 v);
/// Turns the direction evenly while the length changes linearly.
Vector3 Slerp(Vector3 from, Vector3 to, float t);
/// Turns by at most `maxDegrees`, keeping the length.
Vector3 RotateTowards(Vector3 current, Vector3 target, float maxDegrees);
// `velocity` is the spring's memory: it is read and overwritten by each call, so every moving
// value needs its own, kept between steps.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = k_infinity);
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = k_infinity);

Vector2 InsideUnitCircle(Random& random);
Vector3 InsideUnitSphere(Random& random);
// A point on the surface, so it also serves as a random unit direction.
Vector3 OnUnitSphere(Random& random);

} // namespace platform
