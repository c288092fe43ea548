#pragma once

#include "game/character/core/api/character_enums.h"

namespace game {

class ICharacterHandler;

/// A character's life. Its events are raised on every client.
class ICharacterStats {
public:
    Event<ICharacterHandler&, CharacterDamageTagDetector> OnDeathInfoEvent;
    Event<ICharacterHandler&> OnReviveEvent;
    /// The points that the living character has just lost.
    Event<float> OnDamageEvent;

    virtual bool IsDead() const = 0;
    virtual bool HealthIsFull() const = 0;
    virtual bool ArmorIsFull() const = 0;
    virtual bool TryAddHealth(float health, bool fromRPC, bool notifyWhenFull) = 0;
    virtual bool TryAddArmor(float armor, bool fromRPC, bool notifyWhenFull) = 0;
    /// On this client alone when `fromRPC`, else on all.
    virtual bool TryRevive(bool restoreArmor, bool fromRPC) = 0;

protected:
    ~ICharacterStats() = default;
};

} // namespace game
