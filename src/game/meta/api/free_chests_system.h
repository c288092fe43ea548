#pragma once

#include "game/core/time/sync_timer.h"
#include "game/data/api/item_enums.h"

namespace game {

/// A simple chest costs an advertisement; a premium one is free only for premium players.
enum class FreeChestType { Simple, Premium, Unknown };

/// The cooldowns of the chests that open for free.
class IFreeChestsSystem : public Tracked {
public:
    Event<ERarityType, SyncTimer&> OnTimerTickEvent;
    Event<ERarityType> OnStateChangedEvent;

    virtual void OnFreeOpenUsed(ERarityType rarity) = 0;
    virtual bool IsReady(ERarityType rarity) const = 0;
    virtual FreeChestType GetChestType(ERarityType rarity) const = 0;
    /// Null for a chest that is never free.
    virtual SyncTimer* GetChestTimer(ERarityType rarity) const = 0;
    /// In seconds.
    virtual float GetChestCooldown(ERarityType rarity) const = 0;
};

} // namespace game
