#pragma once

#include "game/core/prelude.h"
#include "platform/tween/tween.h"

// Components that keep scenery and ornaments moving.

namespace game {

/// Swings about the parent's origin.
class MoveAxis final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void FrameStep() override;

    float m_speedAmplitude = 1;
    float m_amplitude = 1;
    Vector3 m_moveAxis = Vector3::Up();
    float m_time = 0;
};

/// Spins steadily, in degrees a second.
class RotateZ final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void FrameStep() override;

    float m_speed = 0;
    Vector3 m_rotationAxis = Vector3::Forward();
};

enum class AxisRotation { X, Y, Z };
ENUM_NAMES(AxisRotation, X, Y, Z);

/// Sways about one axis, as in a wind.
class RotateZByNoise final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void FrameStep() override;

    float m_speed = 0.18f;
    float m_smooth = 9.61f;
    float m_maxAmplitudeHalfAngle = 30;
    /// Caps one side only.
    float m_maxModuleAngle = 30;
    AxisRotation m_rotationAxis = AxisRotation::Y;
    float m_time = 0;
    float m_currentAngle = 0;
};

/// Turns through a list of angles, over and over.
class RotateAxisTween final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override { Start(Play()); }
    Sequence Play();
    void PlayAsTweens();
    Sequence PlayOnePass();

    std::vector<Vector3> m_anglesSequence;
    float m_duration = 1;
    float m_startDelay = 1;
    Ease m_ease = Ease::InOutSine;
    int m_loops = k_loopForever;
    RotateMode m_rotateMode = RotateMode::LocalAxisAdd;
    float m_delayBetweenSequences = 0;
    /// Turns evenly to each angle instead, without ease or mode.
    bool m_useRoutineProcessing = false;
};

/// Moves through a list of local positions for ever.
class TranslateAxisTween final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override { Start(Play()); }
    void OnDestroy() override { KillTweens(Object()); }
    Sequence Play();

    std::vector<Vector3> m_translateSequence;
    float m_duration = 1;
    float m_startDelay = 1;
    Ease m_ease = Ease::InOutSine;
};

} // namespace game
