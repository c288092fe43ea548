#pragma once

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

struct CharacterInventoryConfig final : DataAsset {
    const ItemsStorageConfig* storageConfig = nullptr;

    void Describe(Fields& fields) override { fields.Required("storageConfig", storageConfig); }
};

using ICharacterStatsConfig = const CharacterStatsConfig;
using ICharacterInventoryConfig = const CharacterInventoryConfig;

} // namespace game
