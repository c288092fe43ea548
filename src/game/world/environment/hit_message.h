#pragma once

#include <optional>

#include "game/world/api/damage_receiver.h"
#include "game/world/environment/damage_checks.h"

namespace game {

/// A weapon's hit on an object of the level as one message carries it to every client: the damage, the shooter's
/// actor number, the packed point and normal, and the byte of the collider's tag.
struct HitMessage {
    float damage;
    uint8_t actorNumber;
    int64_t impactPoint;
    int32_t impactNormal;
    uint8_t colliderTagIdByte;
};

/// The message for a hit when this client drives the shooter, who alone sends it; none on the other clients.
std::optional<HitMessage> HitMessageToSend(const WeaponHit& hit);

/// The hit a received message describes, from the shooter's data, for the effects each client plays.
WeaponHit HitFromMessage(CharacterData& source, float damage, int64_t impactPoint, int32_t impactNormal,
                         uint8_t colliderTagIdByte);

/// The sending side of a weapon's hit on a simple damageable object. It is refused once the object is broken and for
/// damage that is not a number or below zero; otherwise it is taken, and the shooter's client tells every client.
template <class Call>
bool SendWeaponHit(Call& toAll, float health, const WeaponHit& hit) {
    if (!hit.source || health <= 0 || !IsValidDamage(hit.damage))
        return false;
    if (const std::optional<HitMessage> message = HitMessageToSend(hit))
        toAll.ToAll(message->damage, message->actorNumber, message->impactPoint, message->impactNormal,
                    message->colliderTagIdByte);
    return true;
}

/// The sending side of damage without a weapon, such as a building piece that lost its support, under the same
/// refusals.
template <class Call>
bool SendDamage(Call& toAll, float health, float damage) {
    if (health <= 0 || !IsValidDamage(damage))
        return false;
    toAll.ToAll(damage);
    return true;
}

} // namespace game
