#pragma once

#include "game/core/maths/gradient_noise_generator.h"
#include "game/core/prelude.h"

namespace game {

enum class ShakerId : std::uint8_t { Damage, Falling, Skydive, Sprint, COUNT };
ENUM_NAMES(ShakerId, Damage, Falling, Skydive, Sprint);

struct ShakeEffectOfDamageSettings {
    ShakerId id = ShakerId::Damage;
    float magnitude = 1;
    /// How fast it runs along the noise.
    float roughness = 1;
    float fadeInTime = 0;
    /// Without one it shakes until it is stopped.
    float fadeOutTime = 0;
    Vector3 positionInfluence;
    /// In degrees.
    Vector3 rotationInfluence;

    void Describe(Fields& fields);
};

/// One noise-driven shake, which fades in and at once begins to fade out.
class TransformShakerProcess {
public:
    TransformShakerProcess(GradientNoiseGenerator noise, const ShakeEffectOfDamageSettings& settings);

    ShakerId Id() const { return m_settings.id; }
    Vector3 PosInfl() const { return m_settings.positionInfluence; }
    Vector3 RotInfl() const { return m_settings.rotationInfluence; }
    bool IsActive() const { return m_isActive; }

    /// During the fade-out it returns to full strength.
    void Play();
    void Stop();
    void SetTargetMagnitude(float magnitude, float transitionDuration = 0);
    Vector3 UpdateShake(float deltaTime);

private:
    struct Fade {
        float duration = 0;
        float progress = 0;
        bool isCompleted = duration <= 0;

        void Restart() { *this = {duration}; }
        void Advance(float deltaTime);
    };

    void AdvanceMagnitude(float deltaTime);
    float AdvanceEnvelope(float deltaTime);

    GradientNoiseGenerator m_noise;
    ShakeEffectOfDamageSettings m_settings;
    Fade m_fadeIn;
    Fade m_fadeOut;
    float m_magnitude;
    float m_latestMagnitude;
    float m_targetMagnitude;
    float m_transitionDuration = 0;
    float m_transitionLeft = 0;
    float m_tick;
    bool m_isActive = false;
};

} // namespace game
