#pragma once

#include "game/world/api/damage_receiver.h"

namespace game {

class ICharacterHandler;
struct ITransformShaker;

/// Gathers what a character's body parts receive and passes it to its stats, on every client.
class ICharacterDamageListener {
public:
    virtual ICharacterHandler* CharacterHandler() const = 0;
    /// Null where the character has no camera shaker.
    virtual ITransformShaker* CameraShaker() const = 0;

    virtual void Bind(ICharacterHandler& character) = 0;
    /// Once the character's match record exists.
    virtual void OnPostStart() = 0;
    /// Damage with no body part and no shooter, such as the zone's; on the character's owner.
    virtual bool TryApplyDamageFromEnvironment(float damage, DamageSourceType sourceType) = 0;
    /// The hub passes its movement's fall damage here, on the owner; it counts as sourceless damage.
    virtual void OnFallDamage(float damage) = 0;

protected:
    ~ICharacterDamageListener() = default;
};

} // namespace game
