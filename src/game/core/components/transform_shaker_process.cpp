#include "game/core/components/transform_shaker_process.h"

namespace game {
namespace {

/// Shakes start at different places of the noise, within this distance of its origin.
constexpr int k_startSpread = 100;

// Each kind of shake has its own place. Drawing it would take from the world's random numbers, which the match's
// own choices share, so that merely registering a shake would change what a seed plays.
float StartTick(ShakerId id) {
    return static_cast<float>(static_cast<int>(id) * 61 % (2 * k_startSpread) - k_startSpread);
}

} // namespace

void ShakeEffectOfDamageSettings::Describe(Fields& fields) {
    fields.Optional("id", id);
    fields.Optional("magnitude", magnitude);
    fields.Optional("roughness", roughness);
    fields.Optional("fadeInTime", fadeInTime);
    fields.Optional("fadeOutTime", fadeOutTime);
    fields.Optional("positionInfluence", positionInfluence);
    fields.Optional("rotationInfluence", rotationInfluence);
}

void TransformShakerProcess::Fade::Advance(float deltaTime) {
    progress += deltaTime / duration;
    isCompleted = progress > 1;
    progress = std::min(progress, 1.0f);
}

TransformShakerProcess::TransformShakerProcess(GradientNoiseGenerator noise,
                                               const ShakeEffectOfDamageSettings& settings)
    : m_noise(noise),
      m_settings(settings),
      m_fadeIn{settings.fadeInTime},
      m_fadeOut{settings.fadeOutTime},
      m_magnitude(settings.magnitude),
      m_latestMagnitude(m_magnitude),
      m_targetMagnitude(m_magnitude),
      m_tick(StartTick(settings.id)) {}

void TransformShakerProcess::Play() {
    m_isActive = true;
    if (m_fadeIn.isCompleted && m_fadeOut.isCompleted)
        m_fadeIn.Restart();
    m_fadeOut.Restart();
}

void TransformShakerProcess::Stop() {
    m_isActive = false;
    m_fadeIn.Restart();
    m_fadeOut.Restart();
}

void TransformShakerProcess::SetTargetMagnitude(float magnitude, float transitionDuration) {
    if (transitionDuration <= 0)
        m_magnitude = magnitude;
    m_transitionDuration = m_transitionLeft = std::max(transitionDuration, 0.0f);
    m_latestMagnitude = m_magnitude;
    m_targetMagnitude = magnitude;
}

Vector3 TransformShakerProcess::UpdateShake(float deltaTime) {
    AdvanceMagnitude(deltaTime);
    if (m_magnitude <= 0)
        return {};
    const float envelope = AdvanceEnvelope(deltaTime);
    m_tick += envelope * m_settings.roughness * deltaTime;
    const Vector3 noise{m_noise.GetNoise(m_tick, 0), m_noise.GetNoise(0, m_tick), m_noise.GetNoise(m_tick, m_tick)};
    return noise * (0.5f * envelope * m_magnitude);
}

// The share of the time left is used as a distance, so a small change waits and then comes all at the end.
void TransformShakerProcess::AdvanceMagnitude(float deltaTime) {
    if (m_magnitude == m_targetMagnitude)
        return;
    m_transitionLeft = std::max(m_transitionLeft - deltaTime, 0.0f);
    m_magnitude = MoveTowards(m_targetMagnitude, m_latestMagnitude, m_transitionLeft / m_transitionDuration);
}

float TransformShakerProcess::AdvanceEnvelope(float deltaTime) {
    if (!m_fadeIn.isCompleted) {
        m_fadeIn.Advance(deltaTime);
        return m_fadeIn.progress;
    }
    if (m_fadeOut.isCompleted)
        return 1;
    m_fadeOut.Advance(deltaTime);
    m_isActive = m_isActive && !m_fadeOut.isCompleted;
    return 1 - m_fadeOut.progress;
}

} // namespace game
