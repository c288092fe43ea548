/*
 * Applies constraints rig by rig in list order, and takes them back in exactly the reverse order.
 */
#include "platform/animation/rig/rig.h"

namespace platform {

void Rig::OnCreate() {
    // Inactive ones are listed too, since `Apply` tests each one's state every time.
    const std::vector<Constraint*> constraints = Object().FindAllInDescendants<Constraint>(Inactive::Include);
    m_constraints.assign(constraints.begin(), constraints.end());
}

void Rig::Apply() {
    for (Constraint* constraint : m_constraints)
        if (constraint && constraint->IsActiveAndEnabled() && m_weight * constraint->m_weight > 0)
            constraint->Solve(m_weight * constraint->m_weight);
}

void Rig::Undo() {
    // Where two constraints moved one bone, the earlier holds the pose from before both, so it
    // must be restored last.
    for (auto constraint = m_constraints.rbegin(); constraint != m_constraints.rend(); ++constraint) {
        if (!*constraint)
            continue;
        for (const auto& [bone, position, rotation] : (*constraint)->m_originals)
            if (bone)
                bone->SetLocalPose(position, rotation, bone->LocalScale());
        (*constraint)->m_originals.clear();
    }
}

void RigBuilder::Apply() {
    for (Rig* rig : m_layers)
        if (IsEnabled() && rig && rig->IsActiveAndEnabled())
            rig->Apply();
}

void RigBuilder::Undo() {
    // Disabled rigs are undone as well, as they may have been applied before they were disabled.
    for (auto rig = m_layers.rbegin(); rig != m_layers.rend(); ++rig)
        if (*rig)
            (*rig)->Undo();
}

} // namespace platform
