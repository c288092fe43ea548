// The catalog's picks of what a chest may give this player.

#include "game/app/api/game.h"
#include "game/core/extensions/extension_array.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/cards_system.h"
#include "game/profile/api/user_profile.h"

namespace game {
namespace {

using ExtensionArray::Contains;

// Walks the list once from `start`, wrapping round, and returns the first entity that passes. With
// 5 entities and a start of 7 it begins at index 2. The same start and the same profile give the
// same pick; null means that nothing qualifies.
const ItemConfig* PickReward(const std::vector<const ItemConfig*>& entities, ERarityType rarity, bool isOwned,
                             const IdList* excludeIds, std::size_t start) {
    const CardsSystem& cards = Game::CoreHandle().CardsSystem();
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const ItemConfig& item = *entities[(start + i) % entities.size()];
        if (item.rarity != rarity || item.IsFree() || item.pointOfSale == EPointOfSale::LimitedEvent)
            continue;
        // A category without a storage in the profile cannot be owned, so its items are passed
        // over in both modes.
        const IdList* owned = Profile().TryGetStorageOfAvailableItems(item.entityCategory);
        if (!owned || Contains(*owned, item.entityId) != isOwned ||
            (excludeIds && Contains(*excludeIds, item.entityId)))
            continue;
        // An owned entity only has to come from a card, while one not yet owned needs its card
        // unlocked.
        if (isOwned ? cards.EntityIsFromCard(item.entityId) : cards.CardIsUnlocked(item.entityId))
            return &item;
    }
    return nullptr;
}

} // namespace

const ItemConfig* EntityLibaryConfig::TryGetNotOpenedRandomUnlockedItemByRarity(ERarityType rarity, IdList* excludeIds,
                                                                                int randomSeed,
                                                                                bool writeToExclude) const {
    const ItemConfig* item = PickReward(m_entities, rarity, false, excludeIds, randomSeed);
    // Recording the pick lets a caller draw several rewards in a row without a repeat. With
    // `writeToExclude` off, the list only filters.
    if (item && excludeIds && writeToExclude)
        excludeIds->push_back(item->entityId);
    return item;
}

const ItemConfig* EntityLibaryConfig::TryGetOpenedRandomUnlockedItemByRarity(ERarityType rarity, IdList* excludeIds,
                                                                             int randomSeed) const {
    const ItemConfig* item = PickReward(m_entities, rarity, true, excludeIds, randomSeed);
    // Here the pick is recorded whenever a list is given.
    if (item && excludeIds)
        excludeIds->push_back(item->entityId);
    return item;
}

} // namespace game
