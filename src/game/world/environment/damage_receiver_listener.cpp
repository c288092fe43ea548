/*
 * Finds the damage receiver above this object once, on creation, and hands it the damage that
 * arrives here.
 */
#include "game/world/environment/damage_receiver_listener.h"

namespace game {

void DamageReceiverListener::OnCreate() {
    // The search starts at the parent, because this component is a damage receiver too and must
    // not find itself.
    if (const GameObject* above = Object().Parent())
        m_parent = above->FindInAncestors<IDamageReceiver>();
    if (m_parent)
        m_parent->OnPreDisableEvent.Add(this, &DamageReceiverListener::OnPreDisable);
}

bool DamageReceiverListener::TryApplyDamage(float damage, DamageSourceType sourceType) {
    if (!m_parent || !m_parent->Enabled())
        return false;
    m_latest.damage = damage;
    return m_parent->TryApplyDamage(damage, sourceType);
}

bool DamageReceiverListener::TryApplyDamage(const WeaponHit& hit) {
    if (!m_parent || !m_parent->Enabled())
        return false;
    m_latest = hit;
    // The receiver above gets the hit without its impulse.
    m_latest.impulse = {};
    return m_parent->TryApplyDamage(m_latest);
}

} // namespace game
