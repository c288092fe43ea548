#include "platform/math/scalar.h"

#include <algorithm>

#include <stb/stb_perlin.h>

#include "platform/math/vector.h"

namespace platform {

bool Approximately(float a, float b) {
    constexpr float relativeTolerance = 1e-6f;
    return std::abs(b - a) < std::max(relativeTolerance * std::max(std::abs(a), std::abs(b)),
                                      8 * std::numeric_limits<float>::denorm_min());
}

float Repeat(float value, float length) {
    return Clamp(value - std::floor(value / length) * length, 0, length);
}

float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, 2 * length) - length);
}

float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    return std::abs(delta) < maxDelta ? target : MoveTowards(current, current + delta, maxDelta);
}

// A spring at rest on its target, for a step forward in time, is given back at once: the sums give the place with a
// negative zero made positive, and leave the velocity's zero as it was, whatever the top speed.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (velocity == 0 && SameBits(current, target) && std::isfinite(current) && !std::isnan(smoothTime) &&
        std::isfinite(deltaTime) && !std::signbit(deltaTime))
        return current + 0.0f;
    Vector3 velocity3{velocity, 0, 0};
    const Vector3 result = SmoothDamp({current, 0, 0}, {target, 0, 0}, velocity3, smoothTime, deltaTime, maxSpeed);
    velocity = velocity3.x;
    return result.x;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

float GradientNoise(float x, float y, float z) {
    return stb_perlin_noise3(x, y, z, 0, 0, 0);
}

} // namespace platform
