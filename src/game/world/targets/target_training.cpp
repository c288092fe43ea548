/*
 * Tips a target's top part over and stands it up again, after weapon hits or on direct orders.
 * TryApplyDamage records the hit, raises OnHitEvent and, unless the animations are driven by hand,
 * starts HitAndReturn, which chains GotoHitState, a pause and GotoIdleState. Both of these turn
 * the part through RotateTopTo, and m_rotation holds that motion so that a new one can replace it.
 */
#include "game/world/targets/target_training.h"

#include "game/core/pools/pooled_buffers.h"
#include "game/match/shortcuts.h"

namespace game {
namespace {

constexpr float k_backOvershoot = 1.70158f;

/// The way round that is shorter, as the local angles come back in any turn.
float ShortestDelta(float from, float to) {
    // The remainder lies between -180 and 180: from 350 to 10 it gives 20, not -340.
    return std::remainder(to - from, 360.0f);
}

} // namespace

float EaseWithShape(Ease ease, float t, float amplitude, float period) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (ease == Ease::OutBack) {
        // The amplitude scales the overshoot: at 1 the curve is already at about 1.088 when t is
        // 0.5, and at 0 it becomes a plain cubic that never passes 1.
        const float s = k_backOvershoot * amplitude;
        const float u = t - 1;
        return 1 + (s + 1) * u * u * u + s * u * u;
    }
    // The swing divides by the period, so a period of 0 or less falls through to the platform's
    // own curve.
    if (ease == Ease::OutElastic && period > 0) {
        // The ends are returned exactly, since at t = 1 the decay factor is still about 0.001 and
        // not 0.
        if (t <= 0 || t >= 1)
            return t;
        const float decay = std::max(amplitude, 1.0f);
        return 1 +
               decay * std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * 2 * std::numbers::pi_v<float> / period) -
               (decay - 1) * std::pow(2.0f, -10 * t);
    }
    return platform::Evaluate(ease, t);
}

void TargetTraining::Describe(Fields& fields) {
    fields.Required("topPart", m_topPart);
    fields.Optional("startAnimLocalAngleX", m_startAnimLocalAngleX);
    fields.Optional("endAnimLocalAngleX", m_endAnimLocalAngleX);
    fields.Optional("hitAnimSpeed", m_hitAnimSpeed);
    fields.Optional("returnAnimSpeed", m_returnAnimSpeed);
    fields.Optional("hitAnimEasing", m_hitAnimEasing);
    fields.Optional("returnAnimEasing", m_returnAnimEasing);
    fields.Optional("amplitude", m_amplitude);
    fields.Optional("period", m_period);
    fields.Optional("delayToReturn", m_delayToReturn);
    fields.Optional("manualPlayAnimations", m_manualPlayAnimations);
    fields.Optional("showHitmarkOnDamage", m_showHitmarkOnDamage);
    fields.Optional("objectData", m_objectData);
}

void TargetTraining::OnCreate() {
    // Kept rather than read back, since Euler angles near a right angle come back turned.
    m_topAngles = m_topPart->LocalEulerAngles();
    m_angleX = m_topAngles.x;
    if (Game::HasCoreHandle())
        m_id = Game::CoreHandle().PooledBuffers().RequestSimpleDamageReceiverId();
}

void TargetTraining::OnDisable() {
    m_enabled = false;
    StopAnimations();
    ComponentExtended::OnDisable();
}

bool TargetTraining::TryApplyDamage(const WeaponHit& hit) {
    // While tipped or tipping, the target accepts a hit but neither records it, raises the event
    // nor restarts the pause.
    if (m_inHitState)
        return true;
    m_latestDamage = hit.damage;
    m_latestHitPos = hit.point;
    // Raised after the latest damage and position are stored, so listeners can read them from the
    // target.
    OnHitEvent(*this);
    if (!m_manualPlayAnimations) {
        StopAnimations();
        m_sequence = Start(HitAndReturn());
    }
    return true;
}

Sequence TargetTraining::HitAndReturn() {
    co_await GotoHitState();
    co_await Seconds(m_delayToReturn);
    co_await GotoIdleState();
    m_sequence = {};
}

Sequence TargetTraining::GotoHitState() {
    m_inHitState = true;
    m_rotation.Stop();
    m_rotation = Start(RotateTopTo(m_endAnimLocalAngleX, m_hitAnimSpeed, m_hitAnimEasing, false));
    co_await m_rotation;
}

Sequence TargetTraining::GotoIdleState() {
    // Cleared before the motion begins, so a hit during the rise counts and tips the top from
    // wherever it has got to.
    m_inHitState = false;
    m_rotation.Stop();
    m_rotation = Start(RotateTopTo(m_startAnimLocalAngleX, m_returnAnimSpeed, m_returnAnimEasing, true));
    co_await m_rotation;
}

Sequence TargetTraining::RotateTopTo(float angleX, float speed, Ease ease, bool withOvershoot) {
    // Starts from the tracked angle, so a motion that replaces another goes on without a jump.
    const float from = m_angleX;
    const float delta = ShortestDelta(from, angleX);
    // The speed is in degrees a second, so a short way takes a short time.
    const float duration = speed > 0 ? std::abs(delta) / speed : 0;
    for (float elapsed = 0; elapsed < duration;) {
        co_await NextFrame();
        elapsed = std::min(elapsed + Time::Delta(), duration);
        const float t = elapsed / duration;
        // The configured amplitude shapes only the return; the hit passes 1. Both use the period.
        const float eased =
            withOvershoot ? EaseWithShape(ease, t, m_amplitude, m_period) : EaseWithShape(ease, t, 1, m_period);
        SetTopAngle(from + delta * eased);
    }
    // Ends on the angle asked for: going from 350 to 10, the loop finishes at 370, a full turn
    // away.
    SetTopAngle(angleX);
}

void TargetTraining::StopAnimations() {
    // Covers both the automatic chain and a rotation that a driver started by itself.
    m_sequence.Stop();
    m_sequence = {};
    m_rotation.Stop();
}

void TargetTraining::SetTopAngle(float angleX) {
    m_angleX = angleX;
    m_topPart->SetLocalEulerAngles({angleX, m_topAngles.y, m_topAngles.z});
}

void TargetTraining::ForceSetHitState() {
    m_inHitState = true;
    StopAnimations();
    // Set after the stop, so no running rotation can overwrite it.
    SetTopAngle(m_endAnimLocalAngleX);
}

void TargetTraining::ForceSetIdleState() {
    m_inHitState = false;
    StopAnimations();
    SetTopAngle(m_startAnimLocalAngleX);
}

} // namespace game
