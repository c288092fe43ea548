#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <type_traits>

// Angles are in degrees throughout.
namespace platform {

constexpr float k_pi = std::numbers::pi_v<float>;
constexpr float k_degreesToRadians = k_pi / 180;
constexpr float k_radiansToDegrees = 180 / k_pi;
constexpr float k_infinity = std::numeric_limits<float>::infinity();

/// Whether two values made of floats alone, with no padding between them, hold the same bits: the test for a kept
/// result given again only for the very same question (unlike `==`, it tells -0 from 0 and finds NaN equal to itself).
template <typename Floats>
bool SameBits(const Floats& a, const Floats& b) {
    static_assert(std::is_trivially_copyable_v<Floats> && sizeof(Floats) % sizeof(float) == 0);
    return std::memcmp(&a, &b, sizeof(Floats)) == 0;
}

/// Unlike `std::clamp`, this is defined for `min > max`.
template <typename T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return value < min ? min : value > max ? max : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

/// 1 for zero.
constexpr float Sign(float value) {
    return value < 0 ? -1.0f : 1.0f;
}

constexpr float Square(float value) {
    return value * value;
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where a value lies between two others, from 0 to 1.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

/// The only way from a float to an integer. NaN and what does not fit give the smallest integer.
template <typename Integer = std::int32_t>
constexpr Integer TruncateToInt(double value) {
    constexpr Integer smallest = std::numeric_limits<Integer>::min();
    constexpr double limit = static_cast<double>(std::numeric_limits<Integer>::max()) + 1;
    return value >= static_cast<double>(smallest) && value < limit ? static_cast<Integer>(value) : smallest;
}

/// Half to even.
inline float Round(float value) {
    return std::nearbyint(value);
}

inline int RoundToInt(double value) {
    return TruncateToInt(std::nearbyint(value));
}

inline int FloorToInt(double value) {
    return TruncateToInt(std::floor(value));
}

inline int CeilToInt(double value) {
    return TruncateToInt(std::ceil(value));
}

/// Equal within what float arithmetic can tell apart at that size.
bool Approximately(float a, float b);
/// Wraps into 0 to `length`.
float Repeat(float value, float length);
float PingPong(float value, float length);
float MoveTowards(float current, float target, float maxDelta);

/// The shortest turn from one angle to another, from -180 to 180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

/// A critically damped spring that arrives in about `smoothTime` and never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = k_infinity);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = k_infinity);

/// Signed gradient noise, from about -1 to 1.
float GradientNoise(float x, float y, float z = 0);

} // namespace platform
