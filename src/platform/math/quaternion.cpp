/*
 * Builds rotations from angles, axes and directions, reads Euler angles back out of them, and
 * blends between them. Values cross into glm and back through small converters. The factories hand
 * their degenerate cases on: LookRotation falls back to FromToRotation, which uses AngleAxis when
 * the directions are opposite. RotateTowards measures with Angle, then steps with SlerpUnclamped.
 */
#include "platform/math/quaternion.h"

#include <bit>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

namespace platform {
namespace {

glm::quat ToGlm(Quaternion q) {
    // glm's constructor takes w first, while Quaternion keeps it last.
    return {q.w, q.x, q.y, q.z};
}

glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}

Quaternion FromGlm(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}

/// Snaps away the float noise around whole degrees, so that a quarter turn reads back as exactly 90.
float ToCleanDegrees(double radians) {
    constexpr double noise = 1e-4;
    double degrees = radians * 180 / std::numbers::pi;
    if (std::abs(degrees - std::round(degrees)) < noise)
        degrees = std::round(degrees);
    // The inverse sines and tangents give -180 to 180, so adding one turn is enough: -90 becomes
    // 270.
    const auto wrapped = static_cast<float>(degrees < 0 ? degrees + 360 : degrees);
    // Comparing with zero also catches the -0 that snapping a tiny negative angle leaves, and
    // returns +0.
    return wrapped == 0 || wrapped >= 360 ? 0 : wrapped;
}

glm::dmat3 ToMatrix(Quaternion q) {
    // The cast assumes unit length, so any drift in the stored floats is removed first, in double.
    return glm::mat3_cast(glm::normalize(glm::dquat(ToGlm(q))));
}

// True within about 0.026 degrees of straight up or down. There the cosine of the pitch, which
// scales the yaw and roll terms, is nearly zero, and their arctangents would work on noise.
bool IsGimbalLocked(double pitchSine) {
    constexpr double gimbalLockSine = 0.9999999;
    return std::abs(pitchSine) > gimbalLockSine;
}

float PitchDegrees(double pitchSine) {
    // This also keeps a sine rounded past 1 away from asin, which would give NaN.
    if (IsGimbalLocked(pitchSine))
        return pitchSine > 0 ? 90.0f : 270.0f;
    return ToCleanDegrees(std::asin(pitchSine));
}

} // namespace

// A turn about X or Y alone, the other two angles +0: the products with the two turns of none leave the sine plus
// zeros in its place (which makes a negative zero positive), the cosine, never zero, and positive zeros, so these are
// the whole product's bits, as a check of every finite float angle found. An angle not finite takes the product.
Quaternion Quaternion::Euler(Vector3 degrees) {
    const Vector3 half = degrees * (k_degreesToRadians / 2);
    // Compares bits, so an angle of -0 does not count as none and takes the full product.
    const auto isNone = [](float angle) { return std::bit_cast<std::uint32_t>(angle) == 0; };
    if (isNone(degrees.y) && isNone(degrees.z) && std::isfinite(half.x))
        return {std::sin(half.x) + 0.0f, 0, 0, std::cos(half.x)};
    if (isNone(degrees.x) && isNone(degrees.z) && std::isfinite(half.y))
        return {0, std::sin(half.y) + 0.0f, 0, std::cos(half.y)};
    return Quaternion{0, std::sin(half.y), 0, std::cos(half.y)} * Quaternion{std::sin(half.x), 0, 0, std::cos(half.x)} *
           Quaternion{0, 0, std::sin(half.z), std::cos(half.z)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    axis = axis.Normalized();
    return axis == Vector3::Zero() ? Identity() : FromGlm(glm::angleAxis(degrees * k_degreesToRadians, ToGlm(axis)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    forward = forward.Normalized();
    const Vector3 right = Cross(up, forward).Normalized();
    // Right vanishes when forward is zero or runs along up. A zero forward then reaches
    // FromToRotation as a zero cross product and w = 1, which is no rotation.
    if (right == Vector3::Zero())
        return FromToRotation(Vector3::Forward(), forward);
    return FromGlm(glm::quat_cast(glm::mat3(ToGlm(right), ToGlm(Cross(forward, right)), ToGlm(forward)))).Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    constexpr float oppositeCosine = -0.999999f;
    from = from.Normalized();
    to = to.Normalized();
    // Near opposite directions the cross product and 1 + cosine both vanish, leaving no axis, so
    // any perpendicular one serves for the half turn.
    if (Dot(from, to) < oppositeCosine)
        return AngleAxis(180, AnyPerpendicular(from));
    const Vector3 axis = Cross(from, to);
    // The sine and 1 + cosine of an angle stand in the ratio of its half angle's sine and cosine.
    // For 90 degrees they are 1 and 1, normalised to 0.707 each.
    return Quaternion{axis.x, axis.y, axis.z, 1 + Dot(from, to)}.Normalized();
}

Vector3 Quaternion::EulerAngles() const {
    const glm::dmat3 m = ToMatrix(*this);
    const double pitchSine = -m[2].y;
    // Yaw and roll turn about the same line here, so the whole turn goes to yaw and roll is 0.
    if (IsGimbalLocked(pitchSine))
        return {PitchDegrees(pitchSine), ToCleanDegrees(std::atan2(-m[0].z, m[0].x)), 0};
    return {PitchDegrees(pitchSine), ToCleanDegrees(std::atan2(m[2].x, m[2].z)),
            ToCleanDegrees(std::atan2(m[0].y, m[1].y))};
}

float Quaternion::EulerPitch() const {
    return PitchDegrees(-ToMatrix(*this)[2].y);
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    // A zero or NaN length fails the comparison and gives no rotation.
    return length > k_minVectorLength ? Quaternion{x / length, y / length, z / length, w / length} : Identity();
}

float Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = a.Inverse() * b;
    // q and -q are the same rotation, so the sign of w is dropped: parts 0.707 and -0.707 give 90,
    // not 270.
    return 2 * std::atan2(Vector3{turn.x, turn.y, turn.z}.Length(), std::abs(turn.w)) * k_radiansToDegrees;
}

Quaternion Lerp(Quaternion from, Quaternion to, float t) {
    t = Clamp01(t);
    // Flipping `to` when the dot product is negative keeps the blend on the shorter way.
    return FromGlm(ToGlm(from) * (1 - t) + ToGlm(to) * (t * Sign(Dot(from, to)))).Normalized();
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    return SlerpUnclamped(from, to, Clamp01(t));
}

Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t) {
    return FromGlm(glm::slerp(ToGlm(from), ToGlm(to), t)).Normalized();
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // With 90 degrees to go and 30 allowed, t is 1/3. The test for zero prevents a division by
    // zero when maxDegrees is negative.
    return angle == 0 || angle <= maxDegrees ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

} // namespace platform
