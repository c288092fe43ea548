/*
 * Keeps the equipped items in a packed list in which an item's position is its slot number, and
 * tracks the active slot, the one before it and the latest firearm slot. Pushing appends at the
 * end, popping closes the gap, and replacing keeps the position; each raises its event for
 * listeners. Input leads to a direct choice of slot or to a step to a neighbour, and both are
 * mirrored to the other copies when this client drives the character. Pushes, pops and
 * replacements send nothing themselves. The slots config must be bound before the first push,
 * which is otherwise refused.
 */
#include "game/character/core/inventory/character_inventory_slots.h"

#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_settings_config.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/data/api/items_storage.h"
#include "game/data/api/weapon_config.h"
#include "platform/rooms/network_view.h"

namespace game {
namespace {

/// Python's modulo: never negative for a positive `count`.
int Wrap(int index, int count) {
    // The second modulo brings a non-negative remainder back into range. For 3 slots, -1 gives (-1
    // + 3) % 3 = 2, and 3 gives (0 + 3) % 3 = 0. A count of zero would divide by zero, so callers
    // rule it out first.
    return ((index % count) + count) % count;
}

// Null covers three cases alike: no item, an item without a config, and a config of another kind.
const RaycastWeaponConfig* FirearmOf(const ItemDataInStorage* item) {
    return item && item->itemConfig ? item->itemConfig->As<RaycastWeaponConfig>() : nullptr;
}

bool IsMelee(const ItemDataInStorage* item) {
    return item && item->itemConfig && item->itemConfig->As<MeleeWeaponConfig>();
}

} // namespace

CharacterInventorySlots& CharacterInventorySlots::Bind(ICharacterHandler& character) {
    m_character = &character;
    return *this;
}

CharacterInventorySlots& CharacterInventorySlots::Bind(const CharacterInventorySlotsConfig& config) {
    m_config = &config;
    return *this;
}

bool CharacterInventorySlots::ExistEmptySlot() const {
    // Without a config there is no capacity to compare with, so the answer is no.
    return m_config && FilledCount() < std::ssize(m_config->slotsForCategoryItems);
}

ItemDataInStorage* CharacterInventorySlots::At(int index) const {
    // Any index outside the filled range gives null, so callers can pass k_noSlot or a stale index
    // without a check of their own.
    return index >= 0 && index < FilledCount() ? m_slotsItems[index].Get() : nullptr;
}

int CharacterInventorySlots::IndexOf(const ItemDataInStorage& item) const {
    // Compares addresses and not contents: two stacks of the same weapon are different items here.
    const auto found = std::ranges::find(m_slotsItems, &item, &Ref<ItemDataInStorage>::Get);
    return found == m_slotsItems.end() ? k_noSlot : static_cast<int>(found - m_slotsItems.begin());
}

bool CharacterInventorySlots::IsFirearmAt(int index) const {
    return FirearmOf(At(index)) != nullptr;
}

bool CharacterInventorySlots::IsBuilding() const {
    return m_character && m_character->BuildingMode.Value();
}

EventPushItemToEmptySlotResult CharacterInventorySlots::TryPushItemToAnyEmptySlot(ItemDataInStorage* item,
                                                                                  bool switchToNewSlot) {
    using enum EventPushItemToEmptySlotResult;
    if (!item) {
        LogError("PlayerInventorySlots:TryPushItemToAnyEmptySlot:item(arg::ItemDataInStorage) must be not null");
        return false_BadItemObject;
    }
    if (!ExistEmptySlot())
        return false_NotEmptySlots;
    // Slots fill strictly in the config's order, so one category is tested, that of the next free
    // position. With two items held it is entry 2, even if a later entry would suit the item. The
    // check above keeps this index in range.
    if (m_config->slotsForCategoryItems[m_slotsItems.size()] != item->itemConfig->entityCategory)
        return false_NoValidItemCategory;
    const int index = FilledCount();
    m_slotsItems.emplace_back(item);
    // Listeners find the item already in its slot, but the active slot has not moved yet.
    OnPushItemToSlotEvent(index, *item);
    if (switchToNewSlot)
        SwitchTo(index);
    else if (IsFirearmAt(index))
        m_indexOfLatestRaycastWeaponActiveSlot = index;
    return true_Successfull;
}

void CharacterInventorySlots::SwitchTo(int index) {
    const int current = IndexOfCurrentActiveSlot.Value();
    // With nothing active before, the new slot also counts as the latest one. Going from none to 0
    // and then to 1 leaves 0 as the latest both times.
    m_indexOfLatestActiveSlot = current == k_noSlot ? index : current;
    IndexOfCurrentActiveSlot.Set(index);
    if (IsFirearmAt(index))
        m_indexOfLatestRaycastWeaponActiveSlot = index;
}

EventPopItemFromSlotResult CharacterInventorySlots::TryPopItemFromSlotOfItem(ItemDataInStorage* item) {
    using enum EventPopItemFromSlotResult;
    if (!item) {
        LogError("PlayerInventorySlots:TryPopItemFromSlotOfItem:item(arg::ItemDataInStorage) must be not null");
        return false_BadItemObject;
    }
    if (m_slotsItems.empty())
        return false_EmptySlots;
    const int index = IndexOf(*item);
    if (index == k_noSlot)
        return false_NotExistItemInSlots;
    // Raised while the item is still in place, so that listeners can look it up by this index.
    OnPopItemFromSlotEvent(index, *item);
    // A handler may have changed the slots.
    const int removed = IndexOf(*item);
    // A handler that has already taken the item out has finished the job, so the indices are left
    // as it set them.
    if (removed == k_noSlot)
        return true_Successfull;
    // Later items move down by one: after slot 1 of three is removed, the former slot 2 is slot 1.
    m_slotsItems.erase(m_slotsItems.begin() + removed);
    if (IsBuilding()) {
        const int last = FilledCount() - 1;
        m_indexOfLatestActiveSlot = m_indexOfLatestActiveSlot > last ? last : IndexOfCurrentActiveSlot.Value();
    } else {
        // The slot below the removed one becomes active: removing slot 2 selects slot 1. Removing
        // slot 0 gives -1, for which At returns null even if other items remain.
        IndexOfCurrentActiveSlot.Set(removed - 1);
        m_indexOfLatestActiveSlot = removed - 1;
    }
    if (ExistsFirearmWeapon())
        m_indexOfLatestRaycastWeaponActiveSlot = IndexOfCurrentActiveSlot.Value();
    return true_Successfull;
}

EventReplaceItemInSlotResult CharacterInventorySlots::TryReplaceItemInSlot(int index, ItemDataInStorage* item,
                                                                           bool switchToReplacedSlot) {
    using enum EventReplaceItemInSlotResult;
    if (index < 0) {
        LogError("PlayerInventorySlots:TryReplaceItemInSlot:indexSlot(arg::int) must be not less zero");
        return false_LessZeroIndexSlot;
    }
    if (!item) {
        LogError("PlayerInventorySlots:TryReplaceItemInSlot:item(arg::ItemDataInStorage) must be not null");
        return false_BadItemObject;
    }
    if (m_slotsItems.empty()) {
        LogError("PlayerInventorySlots:TryReplaceItemInSlot: empty slots");
        return false_EmptySlots;
    }
    if (index >= FilledCount()) {
        LogError("PlayerInventorySlots:TryReplaceItemInSlot: not exist slot");
        return false_NotExistSlot;
    }
    // The old item has left the list by the time the event is raised, so listeners are given the
    // new one alone.
    m_slotsItems[index] = item;
    OnReplaceItemInSlotEvent(index, *item);
    if (switchToReplacedSlot)
        SwitchTo(index);
    return true_Successfull;
}

bool CharacterInventorySlots::TrySetActiveSlotOfIndex(int index) {
    // k_noSlot is let through, as it is the way to put everything away.
    if (index != k_noSlot && !At(index))
        return false;
    const int previous = IndexOfCurrentActiveSlot.Value();
    if (previous != k_noSlot)
        m_indexOfLatestActiveSlot = previous;
    IndexOfCurrentActiveSlot.Set(index);
    if (IsFirearmAt(index))
        m_indexOfLatestRaycastWeaponActiveSlot = index;
    // Choosing the active slot again sends no message.
    if (index != previous)
        Mirror(k_TrySetActiveSlotOfIndexRPC, static_cast<uint8_t>(index));
    // Putting everything away succeeds but still returns false; true means that a filled slot is
    // now active.
    return index != k_noSlot;
}

void CharacterInventorySlots::StepActiveSlot(int step, std::string_view call) {
    // A peer's call may come while this copy holds nothing.
    if (m_slotsItems.empty())
        return;
    const int current = IndexOfCurrentActiveSlot.Value();
    m_indexOfLatestActiveSlot = current;
    // The ends join up: with three items, a step of +1 from 2 leads to 0, and -1 from 0 leads to
    // 2.
    const int next = Wrap(current + step, FilledCount());
    IndexOfCurrentActiveSlot.Set(next);
    if (IsFirearmAt(next))
        m_indexOfLatestRaycastWeaponActiveSlot = next;
    // The call carries no index, so each peer steps from its own active slot and agrees only if
    // its slots match.
    Mirror(call);
}

void CharacterInventorySlots::OnInputUpdated() {
    if (!m_character)
        return;
    const InputSnapshot& input = m_character->InputManager().Input();
    const auto asked = std::ranges::find(input.slot, true);
    // A slot key wins over next and previous, even if its slot is empty, and it works while
    // building too.
    if (asked != input.slot.end()) {
        TrySetActiveSlotOfIndex(static_cast<int>(asked - input.slot.begin()));
        return;
    }
    if (IsBuilding() || FilledCount() < 2)
        return;
    if (input.nextSlot)
        SetActiveNextSlot();
    else if (input.prevSlot)
        SetActivePrevSlot();
}

bool CharacterInventorySlots::ExistsFirearmWeapon() const {
    return std::ranges::any_of(m_slotsItems, [](const ItemDataInStorage* item) { return FirearmOf(item); });
}

bool CharacterInventorySlots::ExistsMeleeWeapon() const {
    return std::ranges::any_of(m_slotsItems, IsMelee);
}

bool CharacterInventorySlots::IsCurrentSlotMeleeWeapon() const {
    return IsMelee(TryGetItemDataOfCurrentSlot());
}

std::optional<int> CharacterInventorySlots::TryGetSlotFirearmWeaponWithExistsAmmo(bool checkOnlyInClip) const {
    // Runs from the last slot down, so the highest suitable one wins. If slot 0 is loaded and slot
    // 1 has ammo in the storage alone, the answer is 1, or 0 when only clips count.
    for (int index = FilledCount() - 1; index >= 0; --index) {
        const RaycastWeaponConfig* firearm = FirearmOf(At(index));
        if (!firearm)
            continue;
        if (At(index)->itemCounter.AdditionalItemCounter.Value() > 0)
            return index;
        const AmmoConfig* ammo = firearm->reloadConfig ? firearm->reloadConfig->ammo : nullptr;
        if (!checkOnlyInClip && m_character && ammo && m_character->ItemsStorage().ExistItemInStorage(ammo))
            return index;
    }
    return std::nullopt;
}

void CharacterInventorySlots::Mirror(std::string_view call, auto... arguments) const {
    // A copy that is not the local actor stays silent, so running the same change there does not
    // send it round again.
    if (m_character && m_character->IsLocalActor())
        m_character->NetworkView().Call(call, To::Others, arguments...);
}

} // namespace game
