#pragma once

#include "game/character/core/api/loot_detector.h"

namespace game {

struct ItemConfig;

/// An item lying in the world, as far as characters' loot detectors see it. It holds the place of the real pickup of
/// the match world, and until then it carries nothing and takes no one.
class ItemPickup : public Component {
public:
    virtual const game::ItemConfig* ItemConfig() const { return nullptr; }
    /// False for a while after it has been dropped.
    virtual bool AvailableForPickup() const { return false; }
    virtual int OverrideItemCount() const { return 0; }
    virtual Transform* PickupTransform() const { return nullptr; }
    /// Hands the item over, or offers it in place of another.
    virtual void ConfirmOnTriggerEnterEvent(ICharacterHandler&) {}
    /// Withdraws the offer.
    virtual void ConfirmOnTriggerExitEvent(ICharacterHandler&) {}

protected:
    void OnDisable() override { WithdrawFromLootDetectors(*this); }
};

} // namespace game
