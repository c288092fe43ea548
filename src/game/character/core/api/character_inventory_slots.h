#pragma once

#include "game/core/values/observable_value.h"

namespace game {

class ICharacterHandler;
struct CharacterInventorySlotsConfig;
struct ItemDataInStorage;

/// The slot index of empty hands.
constexpr int k_noSlot = -1;

enum class EventPushItemToEmptySlotResult {
    true_Successfull,
    false_BadItemObject,
    false_NotEmptySlots,
    false_NoValidItemCategory,
};

enum class EventPopItemFromSlotResult {
    true_Successfull,
    false_BadItemObject,
    false_EmptySlots,
    false_NotExistItemInSlots,
    false_NoValidItemCategory,
};

enum class EventReplaceItemInSlotResult {
    true_Successfull,
    false_LessZeroIndexSlot,
    false_BadItemObject,
    false_EmptySlots,
    false_NotExistSlot,
    false_NoValidItemCategory,
};

/// The weapons that a character can switch between, filled from the front without holes. The owner's changes of the
/// active slot reach the other copies; the slots' contents follow the mirrored storage on every copy.
class ICharacterInventorySlots {
public:
    /// The slot's index, and its item.
    Event<int, ItemDataInStorage&> OnPushItemToSlotEvent;
    /// Raised while the item is still in its slot.
    Event<int, ItemDataInStorage&> OnPopItemFromSlotEvent;
    Event<int, ItemDataInStorage&> OnReplaceItemInSlotEvent;
    ObservableValue<int> IndexOfCurrentActiveSlot{k_noSlot};

    /// The records belong to the storage.
    virtual const std::vector<Ref<ItemDataInStorage>>& SlotsItems() const = 0;
    virtual ItemDataInStorage* TryGetItemDataOfCurrentSlot() const = 0;
    virtual int IndexOfLatestActiveSlot() const = 0;
    virtual int IndexOfLatestRaycastWeaponActiveSlot() const = 0;
    virtual void SetIndexOfLatestRaycastWeaponActiveSlot(int index) = 0;
    virtual bool ExistEmptySlot() const = 0;

    /// From the storage's events.
    virtual EventPushItemToEmptySlotResult TryPushItemToAnyEmptySlot(ItemDataInStorage* item, bool switchToNewSlot) = 0;
    virtual EventPopItemFromSlotResult TryPopItemFromSlotOfItem(ItemDataInStorage* item) = 0;
    virtual EventReplaceItemInSlotResult TryReplaceItemInSlot(int index, ItemDataInStorage* item,
                                                              bool switchToReplacedSlot) = 0;

    /// True for a filled slot; false for `k_noSlot`, which empties the hands, and for a refused index.
    virtual bool TrySetActiveSlotOfIndex(int index) = 0;
    bool TrySetLastActiveSlot() { return TrySetActiveSlotOfIndex(IndexOfLatestActiveSlot()); }
    /// Wrap around the filled slots; nothing without one.
    virtual void SetActiveNextSlot() = 0;
    virtual void SetActivePrevSlot() = 0;
    /// The owner's slot keys, after each input update.
    virtual void OnInputUpdated() = 0;

    virtual bool ExistsFirearmWeapon() const = 0;
    virtual bool ExistsMeleeWeapon() const = 0;
    virtual bool IsCurrentSlotMeleeWeapon() const = 0;
    /// The last slot whose firearm has rounds in its clip, or, unless `checkOnlyInClip`, ammunition in the storage.
    virtual std::optional<int> TryGetSlotFirearmWeaponWithExistsAmmo(bool checkOnlyInClip) const = 0;

protected:
    ~ICharacterInventorySlots() = default;
};

} // namespace game
