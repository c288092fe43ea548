/*
 * Moves and turns objects without any input from play. Three components work from FrameStep: two
 * of them touch the object only where a display exists, while the noise sway runs regardless. The
 * two tween components run a Play sequence begun in OnStart, which waits out the start delay and
 * then works through a list of angles or positions.
 */
#include "game/core/components/idle_motion.h"

#include "game/core/maths/gradient_noise_generator.h"
#include "platform/render/display.h"

namespace game {

namespace {

/// An idle motion only shows: where nothing is drawn, moving the object would be work for nobody.
bool IsShown() {
    return FindService<Display>() != nullptr;
}

} // namespace

void MoveAxis::Describe(Fields& fields) {
    fields.Optional("speedAmplitude", m_speedAmplitude);
    fields.Optional("amplitude", m_amplitude);
    fields.Optional("moveAxis", m_moveAxis);
}

void MoveAxis::FrameStep() {
    // The clock runs on even where nothing is shown. With speed 2, amplitude 0.5 and a unit axis,
    // the object swings 0.5 each way and repeats after about 3.14 seconds.
    m_time += Time::Delta() * m_speedAmplitude;
    if (IsShown())
        Object().SetLocalPosition(m_moveAxis * (std::sin(m_time) * m_amplitude));
}

void RotateZ::Describe(Fields& fields) {
    fields.Optional("speed", m_speed);
    fields.Optional("rotationAxis", m_rotationAxis);
}

void RotateZ::FrameStep() {
    if (!IsShown())
        return;
    const Quaternion turn = Quaternion::AngleAxis(m_speed * Time::Delta(), m_rotationAxis);
    // Multiplying on the right turns about the object's own axis, and normalising keeps rounding
    // errors from piling up over many frames.
    Object().SetLocalRotation((Object().LocalRotation() * turn).Normalized());
}

void RotateZByNoise::Describe(Fields& fields) {
    fields.Optional("speed", m_speed);
    fields.Optional("smooth", m_smooth);
    fields.Optional("maxAmplitudeHalfAngle", m_maxAmplitudeHalfAngle);
    fields.Optional("maxModuleAngle", m_maxModuleAngle);
    fields.Optional("rotationAxis", m_rotationAxis);
}

void RotateZByNoise::FrameStep() {
    m_time += Time::Delta() * m_speed;
    const float target = k_shakeNoise.GetNoise(m_time, 0) * m_maxAmplitudeHalfAngle;
    // Closes a share of the remaining gap each frame: at 60 frames a second with a smooth of 9.61,
    // about 0.16 of it.
    m_currentAngle = std::min(Lerp(m_currentAngle, target, Time::Delta() * m_smooth), m_maxModuleAngle);
    Vector3 angles = Object().LocalEulerAngles();
    angles[static_cast<int>(m_rotationAxis)] = m_currentAngle;
    Object().SetLocalEulerAngles(angles);
}

void RotateAxisTween::Describe(Fields& fields) {
    fields.Optional("anglesSequence", m_anglesSequence);
    fields.Optional("duration", m_duration);
    fields.Optional("startDelay", m_startDelay);
    fields.Optional("ease", m_ease);
    fields.Optional("loops", m_loops);
    fields.Optional("rotateMode", m_rotateMode);
    fields.Optional("delayBetweenSequences", m_delayBetweenSequences);
    fields.Optional("useRoutineProcessing", m_useRoutineProcessing);
}

Sequence RotateAxisTween::Play() {
    // An empty list must end here: with endless loops, PlayOnePass would finish without ever
    // waiting, and the loop below would never give way.
    if (m_anglesSequence.empty())
        co_return;
    co_await Seconds(m_startDelay);
    if (!m_useRoutineProcessing) {
        PlayAsTweens();
        co_return;
    }
    // A loop count of zero still gives one pass.
    for (int pass = 0; m_loops == k_loopForever || pass < std::max(m_loops, 1); ++pass)
        co_await PlayOnePass();
}

void RotateAxisTween::PlayAsTweens() {
    const TweenSequence sequence = TweenSequence::Create(*this);
    for (const Vector3 angles : m_anglesSequence)
        sequence.Append(TweenLocalRotation(Object(), angles, m_duration, m_rotateMode)
                            .SetDelay(m_delayBetweenSequences)
                            .SetEase(m_ease));
    sequence.SetLoops(m_loops);
}

// Three angles with a duration of 1 and a delay of 0.5 take 1 + 0.5 + 1 + 0.5 + 1 = 4 seconds. The
// delay is zero again at the start of each pass, whereas PlayAsTweens sets it on the first step
// too.
Sequence RotateAxisTween::PlayOnePass() {
    float delay = 0;
    for (const Vector3 angles : m_anglesSequence) {
        co_await TweenLocalRotationTo(Object(), Quaternion::Euler(angles), m_duration)
            .SetEase(Ease::Linear)
            .SetDelay(delay);
        delay = m_delayBetweenSequences;
    }
}

void TranslateAxisTween::Describe(Fields& fields) {
    fields.Optional("translateSequence", m_translateSequence);
    fields.Optional("duration", m_duration);
    fields.Optional("startDelay", m_startDelay);
    fields.Optional("ease", m_ease);
}

Sequence TranslateAxisTween::Play() {
    co_await Seconds(m_startDelay);
    while (!m_translateSequence.empty())
        for (const Vector3 position : m_translateSequence)
            co_await TweenLocalPosition(Object(), position, m_duration).SetEase(m_ease);
}

} // namespace game
