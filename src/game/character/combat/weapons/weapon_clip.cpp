/*
 * Lets a dropped magazine lie for a set time, then switches it off and hands it back to its pool's
 * parent.
 */
#include "game/character/combat/weapons/weapon_clip.h"

#include "game/character/core/api/character_handler.h"
#include "platform/physics/rigidbody.h"

namespace game {

void WeaponClip::Describe(Fields& fields) {
    fields.Required("rb", m_body);
    fields.Optional("destroyDelay", m_destroyDelay);
}

// Restarts the timer, so each reuse from the pool needs a new call.
void WeaponClip::Bind(ICharacterHandler& character, Transform& poolParent) {
    m_character = &character;
    m_poolParent = &poolParent;
    m_timer = m_destroyDelay;
}

void WeaponClip::EnableRagdoll(bool enable) {
    m_body->SetKinematic(!enable);
    m_body->SetUseGravity(enable);
}

void WeaponClip::FrameStep() {
    m_timer -= Time::Delta();
    if (m_timer > 0)
        return;
    Object().SetActive(false);
    Object().SetParent(m_poolParent);
}

} // namespace game
