/*
 * Listens to the one kind of contact chosen for its collider and deals a large fixed damage to the
 * character's body part that made it.
 */
#include "game/world/environment/death_area.h"

#include "game/character/core/api/character_damage_receiver.h"
#include "game/character/core/api/character_handler.h"

namespace game {
namespace {

constexpr float k_lethalDamage = 1000;

} // namespace

void DeathArea::Describe(Fields& fields) {
    fields.Optional("detectionType", m_detectionType);
    fields.Required("layerMask", m_layerMask);
}

void DeathArea::OnCreate() {
    Collider& collider = Object().Require<Collider>();
    auto& contact = m_detectionType == DetectionType::TriggerEnter  ? collider.OnTriggerEnterEvent
                    : m_detectionType == DetectionType::TriggerExit ? collider.OnTriggerExitEvent
                                                                    : collider.OnCollisionEnterEvent;
    // The choice is read only once, on creation, so changing it later has no effect.
    contact.Add(this, &DeathArea::OnContact);
}

void DeathArea::OnContact(Collider& other) const {
    auto* bodyPart = other.Object().Find<ICharacterDamageReceiver>();
    // The body part is tested first, since the later check reads its character; scenery and loose
    // objects end there.
    if (bodyPart && m_layerMask.Contains(other.Object().Layer()) && bodyPart->CharacterHandler()->IsLocalActor())
        bodyPart->TryApplyDamage(k_lethalDamage, DamageSourceType::Default);
}

} // namespace game
