#pragma once

#include "game/core/values/observable_value.h"

namespace game {

struct ItemDataInStorage;

/// The slot index of empty hands.
constexpr int k_noSlot = -1;

class ICharacterInventorySlots {
public:
    ObservableValue<int> IndexOfCurrentActiveSlot{k_noSlot};
    Event<int, ItemDataInStorage&> OnReplaceItemInSlotEvent;

    virtual ItemDataInStorage* TryGetItemDataOfCurrentSlot() const = 0;
    virtual int IndexOfLatestActiveSlot() const = 0;
    virtual int IndexOfLatestRaycastWeaponActiveSlot() const = 0;
    /// True for a filled slot; false for `k_noSlot`, which empties the hands.
    virtual bool TrySetActiveSlotOfIndex(int index) = 0;
    bool TrySetLastActiveSlot() { return TrySetActiveSlotOfIndex(IndexOfLatestActiveSlot()); }

protected:
    ~ICharacterInventorySlots() = default;
};

} // namespace game
