/*
 * Plants one foot on ground that rises above its lowest allowed height. Each late step starts with
 * the IK off and the reference constraint on, casts a short ray down near the foot, and gives the
 * IK weight only if the hit is higher than the lowest point.
 */
#include "game/character/motion/body/foot_ik.h"

#include "platform/animation/rig/constraints.h"
#include "platform/physics/physics.h"

namespace game {

void FootIK::Describe(Fields& fields) {
    fields.Required("footRefConstraint", m_footRefConstraint);
    fields.Required("footMinHeightPosition", m_footMinHeightPosition);
    fields.Required("footRayOrigin", m_footRayOrigin);
    fields.Required("footTarget", m_footTarget);
    fields.Required("footBone", m_footBone);
    fields.Required("footIK", m_footIK);
    fields.Optional("offsetYRefBoneOrigin", m_offsetYRefBoneOrigin);
    fields.Optional("offsetYBoneOrigin", m_offsetYBoneOrigin);
    fields.Optional("rayDistance", m_rayDistance);
    fields.Required("mask", m_mask);
}

void FootIK::LateStep() {
    m_footIK->SetWeight(0);
    m_footRefConstraint->SetWeight(1);
    const float lowest = m_footMinHeightPosition->Position().y;
    Transform& target = *m_footTarget;
    target.SetRotation(m_footBone->Rotation());
    // With the default offsets, a ray origin at height 0.5 gives a ray that starts at 0.4 and ends
    // at 0.3.
    const Vector3 origin = m_footRayOrigin->Position() - Vector3::Up() * m_offsetYRefBoneOrigin;
    const auto hit = Service<Physics>().Raycast({origin, Vector3::Down()}, m_rayDistance, m_mask);
    if (!hit)
        return;
    // Puts the target back on its parent, because the x read below comes from the target itself.
    target.SetLocalPosition({});
    if (lowest < hit->point.y) {
        m_footIK->SetWeight(1);
        target.SetPosition({target.Position().x, hit->point.y + m_offsetYBoneOrigin, m_footBone->Position().z});
    }
    const Quaternion reference = m_footRefConstraint->Object().Rotation();
    target.SetRotation(Quaternion::FromToRotation(Vector3::Up(), hit->normal) * reference);
}

} // namespace game
