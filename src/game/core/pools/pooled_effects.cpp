/*
 * Drives reusable bullet holes and tracers. Bind prepares an effect for one use, the frame steps
 * move it, and switching its object off ends that use and makes it free for its pool again.
 */
#include "game/core/pools/pooled_effects.h"

#include "platform/render/effects/ribbons.h"

namespace game {
namespace {

constexpr float k_arrivalDistance = 0.01f;

} // namespace

PooledBulletHole& PooledBulletHole::Bind(const Transform& receiver, Vector3 position, Quaternion rotation,
                                         Vector3 scale) {
    m_timer = m_disableTime;
    m_receiver = &receiver;
    m_lastReceiverPos = receiver.Position();
    // Stored in the receiver's own directions, so that FrameStep can turn it back to world space
    // by the rotation the receiver has by then.
    m_localPosOffset = receiver.InverseTransformDirection(position - m_lastReceiverPos);
    // Multiplying on the right rolls the hole about its own z axis, so it keeps facing the same
    // way.
    Object().SetPose(position, rotation * Quaternion::Euler(0, 0, Rng().Range(-180.0f, 180.0f)));
    Object().SetLocalScale(scale);
    return *this;
}

void PooledBulletHole::FrameStep() {
    // Unscaled time, so slow motion does not prolong a hole's life.
    m_timer -= Time::UnscaledDelta();
    if (m_timer <= 0 || !m_receiver) {
        Object().SetActive(false);
    } else if (!Approximately(m_receiver->Position(), m_lastReceiverPos)) {
        m_lastReceiverPos = m_receiver->Position();
        Object().SetPosition(m_lastReceiverPos + m_receiver->TransformDirection(m_localPosOffset));
    }
}

void PooledTrailRenderer::Describe(Fields& fields) {
    fields.Required("trailRenderer", m_trailRenderer);
}

PooledTrailRenderer& PooledTrailRenderer::Bind(Vector3 originWorldPosition, Vector3 targetWorldPosition, float speed) {
    Object().SetPose(originWorldPosition, Quaternion::LookRotation(targetWorldPosition - originWorldPosition));
    m_targetWorldPosition = targetWorldPosition;
    m_speed = speed;
    // Cleared only after the move, or the trail would stretch from where the last use ended to the
    // new origin.
    m_trailRenderer->Clear();
    return *this;
}

void PooledTrailRenderer::FrameStep() {
    // MoveTowards stops at the target instead of passing it, so even a very fast tracer meets the
    // arrival test.
    Object().SetPosition(MoveTowards(Object().Position(), m_targetWorldPosition, m_speed * Time::Delta()));
}

void PooledTrailRenderer::LateStep() {
    if (Distance(Object().Position(), m_targetWorldPosition) <= k_arrivalDistance)
        Object().SetActive(false);
}

} // namespace game
