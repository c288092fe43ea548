/*
 * Declares the slot list of a character together with the state that says which slot is in hand.
 * Reads go through the bounds-checked At, so an index that points nowhere yields null. The public
 * operations change the list or the active index, and the private helpers do the shared work of
 * switching, stepping and telling the other copies.
 */
#pragma once

#include "game/character/core/api/character_inventory_slots.h"

namespace game {

/// A character's equipment slots, on every copy of it.
class CharacterInventorySlots final : public Tracked, public ICharacterInventorySlots {
public:
    static constexpr std::string_view k_TrySetActiveSlotOfIndexRPC = "TrySetActiveSlotOfIndexRPC";
    static constexpr std::string_view k_SetActivePrevSlotRPC = "SetActivePrevSlotRPC";
    static constexpr std::string_view k_SetActiveNextSlotRPC = "SetActiveNextSlotRPC";

    // The two bindings are independent and return the object, so they can be chained in either
    // order.
    CharacterInventorySlots& Bind(ICharacterHandler& character);
    CharacterInventorySlots& Bind(const CharacterInventorySlotsConfig& config);

    const std::vector<Ref<ItemDataInStorage>>& SlotsItems() const override { return m_slotsItems; }
    ItemDataInStorage* TryGetItemDataOfCurrentSlot() const override { return At(IndexOfCurrentActiveSlot.Value()); }
    int IndexOfLatestActiveSlot() const override { return m_indexOfLatestActiveSlot; }
    int IndexOfLatestRaycastWeaponActiveSlot() const override { return m_indexOfLatestRaycastWeaponActiveSlot; }
    // Stores the index unchecked, so the caller answers for it pointing at a firearm.
    void SetIndexOfLatestRaycastWeaponActiveSlot(int index) override { m_indexOfLatestRaycastWeaponActiveSlot = index; }
    bool ExistEmptySlot() const override;

    EventPushItemToEmptySlotResult TryPushItemToAnyEmptySlot(ItemDataInStorage* item, bool switchToNewSlot) override;
    EventPopItemFromSlotResult TryPopItemFromSlotOfItem(ItemDataInStorage* item) override;
    EventReplaceItemInSlotResult TryReplaceItemInSlot(int index, ItemDataInStorage* item,
                                                      bool switchToReplacedSlot) override;

    bool TrySetActiveSlotOfIndex(int index) override;
    // Both directions share one body and differ in the sign of the step and in the message sent.
    void SetActiveNextSlot() override { StepActiveSlot(+1, k_SetActiveNextSlotRPC); }
    void SetActivePrevSlot() override { StepActiveSlot(-1, k_SetActivePrevSlotRPC); }
    void OnInputUpdated() override;

    bool ExistsFirearmWeapon() const override;
    bool ExistsMeleeWeapon() const override;
    bool IsCurrentSlotMeleeWeapon() const override;
    std::optional<int> TryGetSlotFirearmWeaponWithExistsAmmo(bool checkOnlyInClip) const override;

private:
    // Signed, so that it compares cleanly with indices that may be negative.
    int FilledCount() const { return static_cast<int>(m_slotsItems.size()); }
    ItemDataInStorage* At(int index) const;
    int IndexOf(const ItemDataInStorage& item) const;
    bool IsFirearmAt(int index) const;
    /// Makes `index` the active slot, remembering the one before it.
    void SwitchTo(int index);
    void StepActiveSlot(int step, std::string_view call);
    bool IsBuilding() const;
    /// Tells the other copies, when this client drives the character.
    void Mirror(std::string_view call, auto... arguments) const;

    Ref<ICharacterHandler> m_character;
    const CharacterInventorySlotsConfig* m_config = nullptr;
    // Has no holes: slots 0 to FilledCount() - 1 are the filled ones, and removal renumbers those
    // behind. An index kept across a pop may therefore mean another item.
    std::vector<Ref<ItemDataInStorage>> m_slotsItems;
    int m_indexOfLatestActiveSlot = k_noSlot;
    int m_indexOfLatestRaycastWeaponActiveSlot = k_noSlot;
};

} // namespace game
