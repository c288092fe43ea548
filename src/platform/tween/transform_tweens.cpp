/*
 * Builds the tweens that move, turn, scale, punch and shake a transform. Each public function
 * picks a property, a getter and setter pair, and a formula that gives the value at a progress
 * from the start value. Animate joins the two into a motion through TweenWith, which reads the
 * start once, when the motion begins. Each moment is computed afresh from that start, so errors do
 * not add up and a sequence can show moments in any order.
 */
#include "platform/tween/tween.h"

namespace platform {
namespace {

template <typename T>
struct Property {
    T (Transform::*get)() const;
    void (Transform::*set)(T);
};

constexpr Property<Vector3> k_position{&Transform::Position, &Transform::SetPosition};
constexpr Property<Vector3> k_localPosition{&Transform::LocalPosition, &Transform::SetLocalPosition};
constexpr Property<Vector3> k_localAngles{&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles};
constexpr Property<Vector3> k_scale{&Transform::LocalScale, &Transform::SetLocalScale};
constexpr Property<Quaternion> k_rotation{&Transform::Rotation, &Transform::SetRotation};
constexpr Property<Quaternion> k_localRotation{&Transform::LocalRotation, &Transform::SetLocalRotation};

/// `valueAt(start, progress)` gives the property's value.
template <typename T, typename ValueAt, typename Measure>
Tween Animate(Transform& transform, Property<T> property, float duration, ValueAt valueAt, Measure measure) {
    // The lambdas keep a reference to the transform. Its life is the motion's target, and Seek
    // returns before calling them once that life has ended.
    return TweenWith(
        transform, duration, [&transform, property] { return (transform.*property.get)(); },
        [&transform, property, valueAt](T start, float t) { (transform.*property.set)(valueAt(start, t)); }, measure);
}

// The lerp is unclamped so that the back and elastic curves can overshoot, and a progress of 1
// gives `end` itself, free of rounding. The distance serves speed-based tweens: 10 units at 5 a
// second take 2 seconds.
Tween MoveTo(Transform& transform, Property<Vector3> property, Vector3 end, float duration) {
    return Animate(
        transform, property, duration,
        [=](Vector3 start, float t) { return t == 1 ? end : LerpUnclamped(start, end, t); },
        [=](Vector3 start) { return Distance(start, end); });
}

// The turn in degrees on each axis. From 350 to 10 the difference is -340, which Fast shortens to
// 20 and FastBeyond360 keeps.
Vector3 TurnOf(Quaternion start, Vector3 degrees, RotateMode mode) {
    if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd)
        return degrees;
    Vector3 turn = degrees - start.EulerAngles();
    for (int axis = 0; axis < 3 && mode == RotateMode::Fast; ++axis)
        turn[axis] = DeltaAngle(0, turn[axis]);
    return turn;
}

Tween Turn(Transform& transform, Property<Quaternion> property, Vector3 degrees, float duration, RotateMode mode) {
    const auto valueAt = [=](Quaternion start, float t) {
        const Vector3 turned = TurnOf(start, degrees, mode) * t;
        // The side of the product decides the axes: a turn on the left is about the world's, one
        // on the right about the object's own.
        switch (mode) {
        case RotateMode::WorldAxisAdd: return Quaternion::Euler(turned) * start;
        case RotateMode::LocalAxisAdd: return start * Quaternion::Euler(turned);
        default: return Quaternion::Euler(start.EulerAngles() + turned);
        }
    };
    // The length of the three angles taken as a vector, so a turn of (30, 40, 0) counts as 50
    // degrees.
    return Animate(transform, property, duration, valueAt,
                   [=](Quaternion start) { return TurnOf(start, degrees, mode).Length(); });
}

// Adds an offset to the start value. Both wobbles reach zero at progress 1, which brings the
// property back to where it began. The ease is linear because `At` already shapes the motion.
template <typename Wobble>
Tween Disturb(Transform& transform, Property<Vector3> property, Wobble wobble) {
    const auto valueAt = [=](Vector3 start, float t) { return start + wobble.At(t); };
    return Animate(transform, property, wobble.duration, valueAt, [](Vector3) { return 1.0f; }).SetEase(Ease::Linear);
}

// Half waves in the whole duration: 0.3 seconds at 10 a second give 3. A whole number lets the
// sine end on zero, and the minimum of 1 keeps the divisor in Punch::At at 0.5 or more.
float Swings(float duration, int vibrato) {
    return std::max(1.0f, Round(duration * static_cast<float>(vibrato)));
}

} // namespace

// With 3 swings the peaks lie at progress 1/6, 1/2 and 5/6, where the fade is 1, 0.6 and 0.2. An
// elasticity of 0.5 halves the second, backward one to -0.3 of the punch.
Vector3 Punch::At(float progress) const {
    const float swings = Swings(duration, vibrato);
    // The fade starts at the first peak, so that one reaches the full punch.
    const float fade = Clamp01((1 - progress) / (1 - 0.5f / swings));
    const float wave = std::sin(progress * swings * k_pi) * fade;
    return punch * (wave < 0 ? wave * elasticity : wave);
}

Vector3 Shake::At(float progress) const {
    const float phase = progress * Swings(duration, vibrato) * k_pi;
    // Unrelated rates keep the axes from moving along one line.
    const Vector3 wave{std::sin(phase), std::sin(phase * -1.37f), std::sin(phase * 0.83f)};
    // The other two sines need not end on zero, so it is this fade that brings every axis to rest.
    return Scale(strength, wave) * (1 - progress);
}

Tween TweenPosition(Transform& transform, Vector3 end, float duration) {
    return MoveTo(transform, k_position, end, duration);
}

Tween TweenLocalPosition(Transform& transform, Vector3 end, float duration) {
    return MoveTo(transform, k_localPosition, end, duration);
}

Tween TweenScale(Transform& transform, Vector3 end, float duration) {
    return MoveTo(transform, k_scale, end, duration);
}

Tween TweenScale(Transform& transform, float end, float duration) {
    return TweenScale(transform, Vector3::One() * end, duration);
}

Tween TweenRotation(Transform& transform, Vector3 degrees, float duration, RotateMode mode) {
    return Turn(transform, k_rotation, degrees, duration, mode);
}

Tween TweenLocalRotation(Transform& transform, Vector3 degrees, float duration, RotateMode mode) {
    return Turn(transform, k_localRotation, degrees, duration, mode);
}

// Goes straight between the two rotations without Euler angles, so it needs no rotate mode.
Tween TweenLocalRotationTo(Transform& transform, Quaternion end, float duration) {
    return Animate(
        transform, k_localRotation, duration, [=](Quaternion start, float t) { return SlerpUnclamped(start, end, t); },
        [=](Quaternion start) { return Angle(start, end); });
}

Tween TweenJump(Transform& transform, Vector3 end, float height, int hops, float duration) {
    const auto valueAt = [=](Vector3 start, float t) {
        // How far the current hop has come, from 0 to 1. The parabola below is 0 at both ends and
        // `height` in the middle: with 2 hops, progress 0.25 is halfway through the first and
        // gives 4 * 0.5 * 0.5 = 1 times the height.
        const float inHop = Repeat(t * static_cast<float>(hops), 1);
        return LerpUnclamped(start, end, t) + Vector3::Up() * (4 * height * inHop * (1 - inHop));
    };
    // Linear, as the default ease would make the first hops quicker than the last.
    return Animate(transform, k_position, duration, valueAt, [=](Vector3 start) { return Distance(start, end); })
        .SetEase(Ease::Linear);
}

Tween TweenPunchPosition(Transform& transform, Punch punch) {
    return Disturb(transform, k_localPosition, punch);
}

Tween TweenPunchRotation(Transform& transform, Punch punch) {
    return Disturb(transform, k_localAngles, punch);
}

// The punch is added to the scale, not multiplied: 0.2 on a scale of 1 peaks at 1.2.
Tween TweenPunchScale(Transform& transform, Punch punch) {
    return Disturb(transform, k_scale, punch);
}

Tween TweenShakePosition(Transform& transform, Shake shake) {
    return Disturb(transform, k_localPosition, shake);
}

Tween TweenShakeRotation(Transform& transform, Shake shake) {
    return Disturb(transform, k_localAngles, shake);
}

Tween TweenShakeScale(Transform& transform, Shake shake) {
    return Disturb(transform, k_scale, shake);
}

} // namespace platform
