#pragma once

#include "game/data/api/item_config.h"

namespace game {

/// How much a character can carry.
struct ItemsStorageConfig final : DataAsset {
    std::map<const ItemConfig*, int> constraintsItemsAmount;
    std::map<EEntityCategory, int> constraintsItemsAmountByCategory;

    /// Nothing where there is no limit. A weapon's limit also holds for each of its skins.
    std::optional<int> TryGetConstraintItemAmount(const ItemConfig& item) const;
    std::optional<int> TryGetConstraintItemsAmountByCategory(EEntityCategory category) const;

    void Describe(Fields& fields) override;
};

/// What a character of a mode spawns with.
struct ItemsStorageStartConfig final : DataAsset {
    /// In pickups, not in units; the order decides the slots.
    std::vector<std::pair<const ItemConfig*, int>> startItemsAmount;

    void Describe(Fields& fields) override;
};

using IItemsStorageConfig = const ItemsStorageConfig;
using IItemsStorageStartConfig = const ItemsStorageStartConfig;

} // namespace game
