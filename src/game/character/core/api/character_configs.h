#pragma once

#include "game/character/core/api/character_settings_config.h"
#include "game/data/api/items_storage_config.h"

namespace game {

/// The health and armour of a mode's characters. They start with the initial values, and come back with them.
struct CharacterStatsConfig final : DataAsset {
    int maxHealth = 100;
    int maxArmor = 100;
    int initialHealth = 100;
    int initialArmor = 100;

    void Describe(Fields& fields) override {
        fields.Optional("maxHealth", maxHealth);
        fields.Optional("maxArmor", maxArmor);
        fields.Optional("initialHealth", initialHealth);
        fields.Optional("initialArmor", initialArmor);
    }
};

/// A mode's inventory: what a character may carry, its slots, and how a picked-up weapon is taken in hand.
struct CharacterInventoryConfig final : DataAsset {
    const ItemsStorageConfig* storageConfig = nullptr;
    const CharacterInventorySlotsConfig* slotsConfig = nullptr;
    /// A third weapon and later ones are taken in hand as well.
    bool autoSwitchToPickupedWeaponSlot = false;
    bool autoPushPickupedWeaponToEmptySlot = true;
    /// A weapon that another one replaces falls to the ground.
    bool spawnPickupItemForDropItemEvent = true;

    void Describe(Fields& fields) override {
        fields.Required("storageConfig", storageConfig);
        fields.Required("slotsConfig", slotsConfig);
        fields.Optional("autoSwitchToPickupedWeaponSlot", autoSwitchToPickupedWeaponSlot);
        fields.Optional("autoPushPickupedWeaponToEmptySlot", autoPushPickupedWeaponToEmptySlot);
        fields.Optional("spawnPickupItemForDropItemEvent", spawnPickupItemForDropItemEvent);
    }
};

using ICharacterStatsConfig = const CharacterStatsConfig;
using ICharacterInventoryConfig = const CharacterInventoryConfig;

} // namespace game
