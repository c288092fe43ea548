#pragma once

#include "game/character/motion/input/touch/button_virtual.h"

namespace platform {
class Image;
class Label;
class Sprite;
} // namespace platform

namespace game {

class ICharacterHandler;
class SwapListener;
struct AmmoConfig;
struct CharacterData;
struct ItemConfig;
struct ItemCounter;
struct ItemDataInStorage;
struct KitUsingData;
struct WeaponConfig;

/// The looks that both kinds of slot button take from the slot colour table.
struct SlotLooks {
    const Sprite* bgActive = nullptr;
    const Sprite* bgNotActive = nullptr;
};

/// A weapon of the local character's slots: its icon, its rounds in the clip over those in reserve, a frame while its
/// slot is the active one and a ring while it reloads. A press takes it in hand; a swipe asks to drop it.
class WeaponSlotButton final : public ButtonVirtual {
public:
    static constexpr float k_reloadDurationOffset = 0.15f;

    Event<ItemDataInStorage&> OnSwappedEvent;

    WeaponSlotButton& Bind(int indexSlot, ItemDataInStorage& item);
    void UnBind();
    int IndexSlot() const { return m_indexSlot; }
    void SetIndexSlot(int index) { m_indexSlot = index; }
    ItemDataInStorage* ItemData() const { return m_itemData; }
    void EnableReloadIndicator(bool enable);
    void StartReloadingWeaponProgress(float seconds);
    void StopReloadingWeaponProgress();
    /// The text under the icon, as drawn now.
    std::string_view AmountText() const;

    void OnPointerDown(const PointerData& pointer) override;
    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void FrameStep() override;

    void OnSwap();
    void OnChangeActiveSlotIndex(int index);
    void OnChangeGeneralBuildingMode(bool enabled);
    void OnPopItemFromSlot(int index, ItemDataInStorage& item);
    void OnPushItemToStorage(ItemDataInStorage& item);
    void OnPopItemEvent(ItemDataInStorage& item);
    void OnCurrentWeaponStartReloading(CharacterData* character, const WeaponConfig* weapon, float seconds);
    void OnCurrentWeaponEndReloading(CharacterData* character, const WeaponConfig* weapon);
    void OnCountChangeFromItemCounter(int count);
    void OnChangeAmmoInClipFromWeapon(int count);
    void FollowAmmoCounter();
    void UpdateCountPresenter();
    void SetColorsSlot(const ItemConfig& item);

    Ref<Image> m_bg;
    Ref<Image> m_itemIcon;
    Ref<Image> m_frame;
    Ref<Label> m_txtAmountInfo;
    Ref<GameObject> m_goReloadIndicator;
    Ref<Image> m_pbReloadIndicator;
    Ref<SwapListener> m_swapListener;

    int m_indexSlot = -1;
    Ref<ItemDataInStorage> m_itemData;
    /// Whose slots the button follows while bound.
    Ref<CharacterData> m_character;
    const AmmoConfig* m_itemAmmoConfig = nullptr;
    Ref<ItemCounter> m_itemAmmoCounter;
    int m_ammoInClipCount = -1;
    int m_ammoInStorageCount = -1;
    bool m_isReloading = false;
    float m_reloadTimer = 0;
    float m_reloadTimeOffset = 0;
    float m_reloadDuration = 0;
    SlotLooks m_looks;
    std::array<char, 96> m_amountText{};
    std::size_t m_amountLength = 0;
};

/// The local character's med kits or armour kits: the icon, the count against the carrying limit and a ring while one
/// is used. A press, or the use-kit key, uses one.
class KitSlotButton final : public ButtonVirtual {
public:
    Event<ItemDataInStorage&> OnSwappedEvent;

    KitSlotButton& Bind(ItemDataInStorage& item);
    void UnBind();
    bool UseInProcessing() const { return m_useInProcessing; }
    void SetUseInProcessing(bool inUse) { m_useInProcessing = inUse; }
    ItemDataInStorage* ItemData() const { return m_itemData; }
    void EnableUseIndicator(bool enable);
    std::string_view AmountText() const;

    void OnPointerDown(const PointerData& pointer) override;
    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    void OnSwap();
    void OnPostUpdate(ICharacterHandler& character);
    void OnStartUsingKit(KitUsingData& use);
    void OnCompletedOrForceStopUsingKit(KitUsingData& use);
    void OnChangeProcessUsingKitProgress(float progress);
    void OnChangeItemAmount(int count);
    void TryUseKit();
    bool IsMyKind(const KitUsingData& use) const;

    Ref<Image> m_bg;
    Ref<Image> m_frame;
    Ref<Image> m_itemIcon;
    Ref<Label> m_txtAmountInfo;
    Ref<GameObject> m_goUseIndicator;
    Ref<Image> m_pbUseIndicator;
    Ref<SwapListener> m_swapListener;

    bool m_useInProcessing = false;
    Ref<ItemDataInStorage> m_itemData;
    Ref<CharacterData> m_character;
    /// The use whose progress the ring follows.
    KitUsingData* m_use = nullptr;
    int m_constraintItemAmount = -1;
    SlotLooks m_looks;
    std::array<char, 96> m_amountText{};
    std::size_t m_amountLength = 0;
};

} // namespace game
