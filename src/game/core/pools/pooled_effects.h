#pragma once

#include "game/core/prelude.h"

namespace platform {
class TrailRenderer;
}

namespace game {

/// A decal that follows what it was shot into, and gives itself back after a while.
class PooledBulletHole final : public Component {
public:
    PooledBulletHole& Bind(const Transform& receiver, Vector3 position, Quaternion rotation, Vector3 scale);

    void Describe(Fields& fields) override { fields.Optional("disableTime", m_disableTime); }

private:
    void FrameStep() override;

    float m_disableTime = 2;
    float m_timer = 0;
    Ref<const Transform> m_receiver;
    Vector3 m_localPosOffset;
    Vector3 m_lastReceiverPos;
};

/// A tracer that flies to its target, and gives itself back on arrival.
class PooledTrailRenderer final : public Component {
public:
    PooledTrailRenderer& Bind(Vector3 originWorldPosition, Vector3 targetWorldPosition, float speed);

    void Describe(Fields& fields) override;

private:
    void FrameStep() override;
    void LateStep() override;

    Ref<TrailRenderer> m_trailRenderer;
    float m_speed = 0;
    Vector3 m_targetWorldPosition;
};

} // namespace game
