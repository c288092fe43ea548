#pragma once

#include "game/core/components/component_extended.h"
#include "game/world/api/target_training.h"
#include "game/world/environment/level_damage_receiver.h"
#include "platform/tween/ease.h"

namespace game {

/// A pop-up target of the range. A hit tips its top over, and, unless a driver moves it, it stands up again a while
/// later. It has no health and never dies; hits are local to the client that fires at it.
class TargetTraining final : public ComponentExtended, public LevelDamageReceiver, public ITargetTraining {
public:
    bool IsDead() const override { return false; }

    /// Only weapons move it.
    bool TryApplyDamage(float, DamageSourceType) override { return false; }
    bool TryApplyDamage(const WeaponHit& hit) override;

    Sequence GotoHitState() override;
    Sequence GotoIdleState() override;
    void ForceSetHitState() override;
    void ForceSetIdleState() override;
    /// Tipped or tipping.
    bool InHitState() const { return m_inHitState; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override { m_enabled = true; }
    void OnDisable() override;

    Sequence HitAndReturn();
    Sequence RotateTopTo(float angleX, float speed, Ease ease, bool withOvershoot);
    void StopAnimations();
    void SetTopAngle(float angleX);

    Ref<Transform> m_topPart;
    float m_startAnimLocalAngleX = 0;
    float m_endAnimLocalAngleX = 90;
    float m_hitAnimSpeed = 5;
    float m_returnAnimSpeed = 5;
    Ease m_hitAnimEasing = Ease::Linear;
    Ease m_returnAnimEasing = Ease::OutBack;
    float m_amplitude = 1;
    float m_period = 1;
    float m_delayToReturn = 2;
    bool m_manualPlayAnimations = false;

    bool m_inHitState = false;
    Vector3 m_topAngles;
    float m_angleX = 0;
    SequenceHandle m_sequence;
    SequenceHandle m_rotation;
};

/// An ease whose overshoot the amplitude scales, and whose swing the period sets, where the ease has either.
float EaseWithShape(Ease ease, float t, float amplitude, float period);

} // namespace game
