#pragma once

#include "game/core/prelude.h"

namespace game {

class GameObjectPool;
class KitSlotButton;
class WeaponSlotButton;
struct CharacterData;
struct ItemDataInStorage;

/// The slots bar: a pooled button for each weapon in the local character's slots, in slot order, and one button for
/// each kind of kit while the character carries one. A swipe on any of them asks to drop its item.
class PlayerSlotsPresenter final : public Component {
public:
    Event<ItemDataInStorage&> OnSwappedItemSlotEvent;

    /// Asks to drop the item of the weapon button of that index, else of the idle kit button of that category number.
    void OnRequestDropItemFromSlotById(uint8_t id);
    /// The bound buttons, for the HUD's tests and scripts.
    std::span<const std::pair<Ref<ItemDataInStorage>, Ref<WeaponSlotButton>>> WeaponButtons() const {
        return m_weaponSlotsBtns;
    }
    KitSlotButton& MedKitButton() const { return *m_btnMedKitSlot; }
    KitSlotButton& ArmorKitButton() const { return *m_btnArmorKitSlot; }

    void Describe(Fields& fields) override;

private:
    using WeaponEntry = std::pair<Ref<ItemDataInStorage>, Ref<WeaponSlotButton>>;
    using KitEntry = std::pair<Ref<ItemDataInStorage>, Ref<KitSlotButton>>;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowButtonsOfSlots(std::span<const Ref<ItemDataInStorage>> items);
    void ShowButtonsOfKits();
    void BindWeapon(int index, ItemDataInStorage& item);
    void BindKit(ItemDataInStorage& item);
    Sequence CheckAndSortSlotsProcessing();
    void SortSlots();
    void OnSwappedItemSlot(ItemDataInStorage& item) { OnSwappedItemSlotEvent(item); }
    void OnPushItemToSlot(int index, ItemDataInStorage& item);
    void OnPopItemFromSlot(int index, ItemDataInStorage& item);
    void OnReplaceItemInSlot(int index, ItemDataInStorage& item);
    void OnPushItemToStorage(ItemDataInStorage& item);
    void OnPopItemFromStorage(ItemDataInStorage& item);
    Sequence WaitCompletedUseOfKit(Ref<ItemDataInStorage> item);

    Ref<GameObjectPool> m_btnWeaponSlotPool;
    Ref<KitSlotButton> m_btnArmorKitSlot;
    Ref<KitSlotButton> m_btnMedKitSlot;

    std::vector<WeaponEntry> m_weaponSlotsBtns;
    std::vector<KitEntry> m_kitSlotsBtns;
    std::vector<Ref<ItemDataInStorage>> m_tmpKitsItemsList;
    std::vector<WeaponSlotButton*> m_tmpSortList;
    bool m_pendingToSortSlots = false;
    SequenceHandle m_checkAndSortSlotsProcessing;
    Ref<CharacterData> m_character;
};

} // namespace game
