#pragma once

#include "game/core/prelude.h"

namespace game {

class ICharacterHandler;
class ItemPickup;

/// The pickups within a character's reach.
class ILootDetector {
public:
    virtual ICharacterHandler* CharacterHandler() const = 0;

    virtual void Bind(ICharacterHandler& character) = 0;
    /// A pickup calls these as the character enters and leaves its trigger, and as it is disabled.
    virtual bool TryPushDetectedItemPickup(ItemPickup& pickup) = 0;
    virtual bool TryPopDetectedItemPickup(ItemPickup& pickup) = 0;

protected:
    ~ILootDetector() = default;
};

/// A pickup that is taken, despawned or pooled leaves every character's list at once, not only the one that took it.
void WithdrawFromLootDetectors(ItemPickup& pickup);

} // namespace game
