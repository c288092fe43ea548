/*
 * Looks up how many units of an item or of a category are allowed, and reads these limits and the
 * starting items from assets. A key without an entry gives an empty optional, which is not the
 * same as a limit of 0.
 */
#include "game/data/api/items_storage_config.h"

#include "game/data/api/weapon_config.h"

namespace game {
namespace {

template <typename Key>
std::optional<int> FindLimit(const std::map<Key, int>& limits, Key key) {
    const auto found = limits.find(key);
    return found == limits.end() ? std::nullopt : std::optional(found->second);
}

} // namespace

std::optional<int> ItemsStorageConfig::TryGetConstraintItemAmount(const ItemConfig& item) const {
    // A weapon is looked up under its Origin(), so its limit has to be keyed by that config.
    const auto* weapon = item.As<WeaponConfig>();
    return FindLimit<const ItemConfig*>(constraintsItemsAmount, weapon ? &weapon->Origin() : &item);
}

std::optional<int> ItemsStorageConfig::TryGetConstraintItemsAmountByCategory(EEntityCategory category) const {
    return FindLimit(constraintsItemsAmountByCategory, category);
}

void ItemsStorageConfig::Describe(Fields& fields) {
    fields.Optional("constraintsItemsAmount", constraintsItemsAmount);
    fields.Optional("constraintsItemsAmountByCategory", constraintsItemsAmountByCategory);
}

void ItemsStorageStartConfig::Describe(Fields& fields) {
    fields.Optional("startItemsAmount", startItemsAmount);
    // The product must lie in 0 to 255: 5 pickups of 50 units pass with 250, 6 fail with 300.
    for (const auto& [item, amount] : startItemsAmount)
        fields.Check(item && std::in_range<uint8_t>(amount * item->pickupSettings.pickupAmount),
                     "the units of one start item travel as one byte");
}

} // namespace game
