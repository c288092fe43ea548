/*
 * Follows the character's storage and keeps a list of its weapons, of which at most one is active.
 * A pushed weapon is appended and becomes active at once; popping the active one leaves no slot
 * active. Bind must run before the start items are pushed, as earlier pushes are not picked up.
 */
#pragma once

#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_inventory_slots.h"
#include "game/data/api/items_storage.h"
#include "game/data/api/weapon_config.h"

namespace game {

/// A stand-in's slots are its weapons, in the order in which it got them. Other clients are not told.
class StandInSlots final : public Component, public ICharacterInventorySlots {
public:
    void Bind(ICharacterHandler& character) {
        character.ItemsStorage().OnPushItemEvent.Add(this, [this](ItemDataInStorage& item) {
            if (!item.itemConfig->As<WeaponConfig>())
                return;
            // Entries whose item is gone are removed only here, so indices can shift on a push but
            // not between pushes.
            std::erase_if(m_weapons, [](const ItemDataInStorage* weapon) { return !weapon; });
            m_weapons.push_back(&item);
            // After the removal, the new weapon can land on the index that was active before, such
            // as 0 again. Going through k_noSlot makes it a change of value even then.
            TrySetActiveSlotOfIndex(k_noSlot);
            TrySetActiveSlotOfIndex(static_cast<int>(m_weapons.size()) - 1);
        });
        character.ItemsStorage().OnPopItemEvent.Add(this, [this](ItemDataInStorage& item) {
            if (&item == TryGetItemDataOfCurrentSlot())
                TrySetActiveSlotOfIndex(k_noSlot);
        });
    }

    ItemDataInStorage* TryGetItemDataOfCurrentSlot() const override { return At(IndexOfCurrentActiveSlot.Value()); }
    int IndexOfLatestActiveSlot() const override { return m_latest; }
    int IndexOfLatestRaycastWeaponActiveSlot() const override { return m_latest; }

    bool TrySetActiveSlotOfIndex(int index) override {
        // Clearing the slot leaves m_latest alone, so it still names the last weapon held.
        // Clearing also returns false, although it takes effect.
        if (At(index))
            m_latest = index;
        if (At(index) || index == k_noSlot)
            IndexOfCurrentActiveSlot.Set(index);
        return At(index) != nullptr;
    }

    /// To the next weapon, or the previous one, round the end; nothing without a weapon.
    void StepSlot(bool forward) {
        const int count = static_cast<int>(m_weapons.size());
        if (count == 0)
            return;
        const int current = std::max(IndexOfCurrentActiveSlot.Value(), 0);
        // Skips entries whose item is gone. The last step comes back round to the starting slot.
        for (int step = 1; step <= count; ++step) {
            // The remainder of a negative number is negative in C++, hence the added count:
            // stepping back from 0 of 3 gives (-1 + 3) % 3 = 2.
            const int index = ((current + (forward ? step : -step)) % count + count) % count;
            if (TrySetActiveSlotOfIndex(index))
                return;
        }
    }

private:
    ItemDataInStorage* At(int index) const {
        return index >= 0 && index < std::ssize(m_weapons) ? m_weapons[index].Get() : nullptr;
    }

    std::vector<Ref<ItemDataInStorage>> m_weapons;
    int m_latest = k_noSlot;
};

} // namespace game
