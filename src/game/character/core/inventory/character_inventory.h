/*
 * Keeps a character's items in two parts held by value, an item storage and a row of equipment
 * slots, behind one interface. Questions about categories, amounts and kits go straight to the
 * storage, while those about held firearms, melee weapons and loaded slots go to the slots. The
 * character and the config arrive through Bind after construction. Drops are described by small
 * structs that carry the place, the mode and the death rules from one private step to the next.
 */
#pragma once

#include "game/character/core/api/character_inventory.h"
#include "game/character/core/inventory/character_inventory_slots.h"
#include "game/data/api/items_storage.h"

namespace game {

/// A dropped item on its way to the master, which makes its pickup.
struct DroppedPickup {
    uint8_t itemConfigIdByte = 0;
    // A byte ends at 255, so a stack of 300 cannot travel in one of these and needs at least two.
    uint8_t itemCount = 0;
    uint8_t additionalItemCount = 0;
    int32_t direction = 0;
    int64_t origin = 0;
    Quaternion rotation;
    game::DropMode dropMode = game::DropMode::Default;

    /// On the master.
    void Spawn() const;
};

/// A character's items and slots. The hub makes it with the character, and binds it once the mode is known.
class CharacterInventory final : public Tracked, public ICharacterInventory {
public:
    static constexpr std::string_view k_ItemPickupPrefabName = "ItemPickup";
    static constexpr std::string_view k_SpawnPickupOfDroppedItemRPC = "SpawnPickupOfDroppedItemRPC";

    // Takes neither a character nor a config, so Config() gives null until one is set.
    CharacterInventory();

    ICharacterHandler* CharacterHandler() const override { return m_character; }
    const CharacterInventoryConfig* Config() const override { return m_config; }
    // Hands out the member itself, so changes made through the reference change this inventory,
    // and the reference must not outlive it.
    game::ItemsStorage& ItemsStorage() override { return m_storage; }
    CharacterInventorySlots& Slots() override { return m_slots; }

    CharacterInventory& Bind(ICharacterHandler& character, const CharacterInventoryConfig& config) override;
    void ClearPools() override { m_storage.ClearPools(); }
    void PushStartItems() override { m_storage.PushStartItems(); }
    void DropAllItems(bool spawnDropItems, bool isDropOnDeath, EEntityCategory excludeEntityCategory,
                      EWeaponCategory excludeWeaponCategory, std::string_view onlyDropWeaponId,
                      const RaycastWeaponConfig* heldFirearm) override;
    void ManualDropItem(ItemDataInStorage& item) override;

    bool ExistsAmmoInClipRaycastWeapon(const RaycastWeaponConfig* weapon) const override;
    bool ExistsAmmoForRaycastWeapon(const RaycastWeaponConfig* weapon) const override;
    bool ExistsItemByCategory(EEntityCategory category) const override {
        return m_storage.ExistItemInStorageByCategory(category);
    }
    bool ItemByCategoryAmountIsFull(EEntityCategory category) const override {
        return m_storage.ItemByCategoryAmountIsFull(category);
    }
    int GetFirearmWeaponsAmount() const override { return m_storage.GetFirearmWeaponsAmount(); }
    // The returned item can be changed even though this method is const, and the result is a
    // pointer, so test it for null.
    ItemDataInStorage* TryGetKitItemDataInStorage(bool medKit) const override {
        return m_storage.TryGetKitItemDataInStorage(medKit);
    }
    bool ExistsFirearmWeapon() const override { return m_slots.ExistsFirearmWeapon(); }
    bool ExistsMeleeWeapon() const override { return m_slots.ExistsMeleeWeapon(); }
    // Slot 0 is a valid answer, so test whether the optional holds a value and not whether the
    // number is zero.
    std::optional<int> TryGetSlotFirearmWeaponWithExistsAmmo(bool checkOnlyInClip) const override {
        return m_slots.TryGetSlotFirearmWeaponWithExistsAmmo(checkOnlyInClip);
    }

    /// Sends one drop to the master, or makes it there. A count above a byte falls as several pickups.
    void NetworkSpawnPickupItem(uint8_t itemConfigIdByte, const Transform& spawnPoint, int itemCount,
                                int itemAdditionalCounter, int& index, game::DropMode dropMode,
                                bool isDropOnDeath) const;

private:
    // Holds the spawn point by reference, so it must not outlive that transform. It is passed on
    // by non-const reference, so that one counter can run through a whole series of drops.
    struct DropPlace {
        const Transform& spawnPoint;
        game::DropMode dropMode;
        bool isDropOnDeath;
        /// Spreads a death's pickups sideways.
        int counter = 0;
    };

    void OnPushItem(ItemDataInStorage& item);
    void OnPopItem(ItemDataInStorage& item);
    void OnReplaceItem(ItemDataInStorage& oldItem, ItemDataInStorage& newItem);
    bool MayTakeInHand() const;
    struct DeathDrop {
        bool spawn;
        EWeaponCategory excludeWeaponCategory;
        // A view that owns no text: the caller's string has to live until the drop is done.
        std::string_view onlyDropWeaponId;
        const RaycastWeaponConfig* heldFirearm;
    };
    void DropOnDeath(const ItemConfig& item, int count, const DeathDrop& drop, DropPlace& place);
    void DropKitUnits(const ItemConfig& kit, bool spawn, DropPlace& place);
    void Spawn(const ItemConfig& item, int count, int additionalCounter, DropPlace& place) const;
    game::DropMode ModeDropMode(game::DropMode otherwise) const;

    Ref<ICharacterHandler> m_character;
    const CharacterInventoryConfig* m_config = nullptr;
    game::ItemsStorage m_storage;
    CharacterInventorySlots m_slots;
};

} // namespace game
