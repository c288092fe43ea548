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
        fields.Optional("maxHealth", maxHealth, k_positive);
        fields.Optional("maxArmor", maxArmor, k_notNegative);
        fields.Optional("initialHealth", initialHealth, k_positive);
        fields.Optional("initialArmor", initialArmor, k_notNegative);
        fields.Check(initialHealth <= maxHealth && initialArmor <= maxArmor, "a character starts within its maximum");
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
