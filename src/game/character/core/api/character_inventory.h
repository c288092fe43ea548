#pragma once

#include "game/character/core/api/character_inventory_slots.h"
#include "game/data/api/item_enums.h"

namespace game {

class ICharacterHandler;
class ItemsStorage;
struct CharacterInventoryConfig;
struct RaycastWeaponConfig;

/// How a dropped pickup behaves.
enum class DropMode : uint8_t { Default, Manual, DeathMatch };
ENUM_NAMES(DropMode, Default, Manual, DeathMatch);

/// A character's items in a match, and its equipment slots.
class ICharacterInventory {
public:
    virtual ~ICharacterInventory() = default;

    virtual ICharacterHandler* CharacterHandler() const = 0;
    /// Null until bound.
    virtual const CharacterInventoryConfig* Config() const = 0;
    virtual game::ItemsStorage& ItemsStorage() = 0;
    virtual ICharacterInventorySlots& Slots() = 0;

    virtual ICharacterInventory& Bind(ICharacterHandler& character, const CharacterInventoryConfig& config) = 0;
    virtual void ClearPools() = 0;
    virtual void PushStartItems() = 0;
    /// An empty `onlyDropWeaponId` lets every weapon fall; otherwise only the weapon of that id does. The ammunition
    /// of `heldFirearm`, the one in hand before the hands were emptied, falls where the mode says so.
    virtual void DropAllItems(bool spawnDropItems, bool isDropOnDeath, EEntityCategory excludeEntityCategory,
                              EWeaponCategory excludeWeaponCategory, std::string_view onlyDropWeaponId,
                              const RaycastWeaponConfig* heldFirearm) = 0;
    /// The player throws it away.
    virtual void ManualDropItem(ItemDataInStorage& item) = 0;

    virtual bool ExistsAmmoInClipRaycastWeapon(const RaycastWeaponConfig* weapon) const = 0;
    virtual bool ExistsAmmoForRaycastWeapon(const RaycastWeaponConfig* weapon) const = 0;
    virtual bool ExistsItemByCategory(EEntityCategory category) const = 0;
    virtual bool ItemByCategoryAmountIsFull(EEntityCategory category) const = 0;
    virtual int GetFirearmWeaponsAmount() const = 0;
    virtual ItemDataInStorage* TryGetKitItemDataInStorage(bool medKit) const = 0;
    virtual bool ExistsFirearmWeapon() const = 0;
    virtual bool ExistsMeleeWeapon() const = 0;
    virtual std::optional<int> TryGetSlotFirearmWeaponWithExistsAmmo(bool checkOnlyInClip) const = 0;
};

} // namespace game
