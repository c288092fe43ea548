#pragma once

#include "game/character/core/api/character_enums.h"
#include "game/world/api/damage_receiver.h"

namespace game {

class ICharacterHandler;

/// A body part.
class ICharacterDamageReceiver : public IDamageReceiver {
public:
    /// Damage without a shooter has arrived, on every client.
    Event<ICharacterDamageReceiver&, float, DamageSourceType> OnReceivedCharacterDamageEvent;
    /// A shooter's damage has arrived, on every client; the byte is the weapon's packed id.
    Event<ICharacterDamageReceiver&, float, ICharacterHandler&, uint8_t> OnReceivedCharacterDamageFromSourceEvent;

    virtual ICharacterHandler* CharacterHandler() const = 0;
    virtual CharacterDamageTagDetector CharacterTagDetector() const = 0;
    /// Its place in the character's list of body parts; -1 until it is bound.
    virtual int DetectorId() const = 0;

protected:
    ~ICharacterDamageReceiver() = default;
};

} // namespace game
