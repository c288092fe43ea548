/*
 * Holds the longer vector operations: signed angles, projections, turns, damped springs and random
 * points. Turning goes through TurnAxis and a quaternion, with AnyPerpendicular supplying an axis
 * where two directions define none. The two-dimensional SmoothDamp runs the three-dimensional one
 * with z at 0. The random functions advance the caller's generator, so the order of their draws
 * affects what a given generator produces.
 */
#include "platform/math/vector.h"

#include "platform/base/random.h"
#include "platform/math/quaternion.h"

namespace platform {
namespace {

Vector3 TurnAxis(Vector3 from, Vector3 to) {
    const Vector3 axis = Cross(from.Normalized(), to.Normalized()).Normalized();
    // Parallel and opposite directions have no cross product; a half turn still needs some axis.
    return axis == Vector3::Zero() ? AnyPerpendicular(from) : axis;
}

} // namespace

float SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vector3 Project(Vector3 v, Vector3 onto) {
    // A zero `onto` gives a zero direction, so Project returns zero and ProjectOnPlane returns `v`
    // unchanged.
    const Vector3 direction = onto.Normalized();
    return direction * Dot(v, direction);
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    return v - Project(v, normal);
}

Vector3 Reflect(Vector3 v, Vector3 unitNormal) {
    return v - unitNormal * (2 * Dot(v, unitNormal));
}

Vector3 AnyPerpendicular(Vector3 v) {
    const Vector3 upright = ProjectOnPlane(Vector3::Up(), v).Normalized();
    // Nothing of up is left when `v` is vertical, and right is then perpendicular to it.
    return upright == Vector3::Zero() ? Vector3::Right() : upright;
}

Vector3 Slerp(Vector3 from, Vector3 to, float t) {
    if (from.Length() <= k_minVectorLength || to.Length() <= k_minVectorLength)
        return Lerp(from, to, t);
    // The direction is turned at unit length, so that the length comes from the Lerp alone.
    return RotateTowards(from.Normalized(), to, Angle(from, to) * Clamp01(t)) * Lerp(from.Length(), to.Length(), t);
}

Vector3 RotateTowards(Vector3 current, Vector3 target, float maxDegrees) {
    return Quaternion::AngleAxis(std::min(Angle(current, target), maxDegrees), TurnAxis(current, target)) * current;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    constexpr float shortestTime = 1e-4f;
    // Keeps the division below finite when smoothTime is zero.
    smoothTime = std::max(smoothTime, shortestTime);
    const float stiffness = 2 / smoothTime;
    const float decay = std::exp(-stiffness * deltaTime);
    // Shortening the offset is what limits the speed. From here `current - offset` stands in for
    // the target, nearer than the real one when the offset was cut.
    const Vector3 offset = ClampLength(current - target, maxSpeed * smoothTime);
    const Vector3 drift = (velocity + offset * stiffness) * deltaTime;
    const Vector3 next = current - offset + (offset + drift) * decay;

    // Positive when the step ends beyond the target as seen from the start; the spring then stops
    // dead on it.
    const bool overshoots = Dot(target - current, next - target) > 0;
    velocity = overshoots ? Vector3::Zero() : (velocity - drift * stiffness) * decay;
    return overshoots ? target : next;
}

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    Vector3 velocity3{velocity.x, velocity.y};
    const Vector3 next =
        SmoothDamp({current.x, current.y}, {target.x, target.y}, velocity3, smoothTime, deltaTime, maxSpeed);
    velocity = velocity3.XY();
    return next.XY();
}

Vector2 InsideUnitCircle(Random& random) {
    const float angle = random.Range(0.0f, 2 * k_pi);
    // The root spreads points evenly over the area: a draw of 0.25 gives radius 0.5, and that
    // circle holds a quarter of the area.
    return Vector2{std::cos(angle), std::sin(angle)} * std::sqrt(random.Value());
}

Vector3 InsideUnitSphere(Random& random) {
    const Vector3 direction = OnUnitSphere(random);
    // Volume grows with the cube of the radius, so a draw of 0.125 gives radius 0.5.
    return direction * std::cbrt(random.Value());
}

Vector3 OnUnitSphere(Random& random) {
    const float height = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, 2 * k_pi);
    // Bands of equal height on a sphere have equal area, so an even height gives an even spread.
    const float radius = std::sqrt(1 - Square(height));
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

} // namespace platform
