/*
 * Keeps the profile's card records, where having a record means that the item is unlocked and its
 * count says how many cards are held. Reached ranks and added cards both create records, and the
 * held count then lowers the item's price.
 */
#include "game/meta/api/cards_system.h"

#include "game/core/extensions/extension_array.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/leagues_config.h"
#include "game/meta/api/loot_boxes_config.h"
#include "game/meta/shortcuts.h"

namespace game {
namespace {

// Null for a locked item. The pointer leads into the profile's own list, so look it up again after
// an unlock.
ItemCardData* FindCard(std::string_view entityId) {
    return FindRecord(Profile().ActiveCards.Edit().cards, &ItemCardData::itemId, entityId);
}

/// Answers whether it was locked.
bool UnlockCard(const ItemConfig* item) {
    // A rank may name no card, hence the null check. Saving is left to the caller, which can then
    // send several unlocks at once.
    if (!item || FindCard(item->entityId))
        return false;
    Profile().ActiveCards.Edit().cards.push_back({item->entityId});
    return true;
}

std::optional<int> TargetOf(const ItemConfig* item) {
    return item ? Game::Config().lootBoxesConfig->TryGetTargetCardsByCategory(item->entityCategory) : std::nullopt;
}

} // namespace

std::vector<const ItemConfig*> CardsSystemConfig::OpenFromStart() const {
    return ExtensionArray::Concat(onStartOpenedItemsCards, onStartOpenedCharactersCards);
}

void CardsSystemConfig::Describe(Fields& fields) {
    fields.Optional("onStartOpenedItemsCards", onStartOpenedItemsCards);
    fields.Optional("onStartOpenedCharactersCards", onStartOpenedCharactersCards);
    // `EntityIsFromCard` reads the id through each of these pointers, so none may be null.
    fields.Check(!ExtensionArray::Contains(OpenFromStart(), nullptr), "an entry is empty");
}

CardsSystem::CardsSystem() {
    Profile().Exp.OnChangedEvent.Add(this, &CardsSystem::UnlockCardsOfReachedRanks);
    // The event reports only later changes; this call covers the ranks that are already reached.
    UnlockCardsOfReachedRanks();
}

void CardsSystem::UnlockCardsOfReachedRanks() {
    bool isChanged = false;
    // Goes through the whole ladder, so a gain that passes several ranks at once misses none.
    for (const RankConfig* rank : Game::Config().leaguesSystemConfig->AllRanks()) {
        if (static_cast<float>(rank->xpForReached) <= Profile().Exp.Value()) {
            // `|=` runs both unlocks, where `||` would skip the second after a success.
            isChanged |= UnlockCard(rank->charCardForUnlock);
            isChanged |= UnlockCard(rank->itemCardForUnlock);
        }
    }
    if (isChanged)
        Profile().ActiveCards.SendToDatabase();
}

bool CardsSystem::CardIsUnlocked(std::string_view entityId) const {
    return FindCard(entityId) != nullptr;
}

bool CardsSystem::EntityIsFromCard(std::string_view entityId) const {
    return Game::Config().leaguesSystemConfig->GetIdRankByEntityID(entityId) > 0 ||
           std::ranges::count(Game::Config().cardsSystemConfig->OpenFromStart(), entityId, &ItemConfig::entityId) > 0;
}

int CardsSystem::GetCount(std::string_view entityId) const {
    const ItemCardData* card = FindCard(entityId);
    return card ? card->count : 0;
}

void CardsSystem::Add(std::string_view entityId, int count) {
    const ItemConfig* item = Game::Config().entityLibary->TryGetItemConfigById(entityId);
    const std::optional<int> target = TargetOf(item);
    // Leaves before the unlock, so a refused call creates no record.
    if (count < 1 || !target)
        return;
    UnlockCard(item);
    // Taken only after the unlock, which guarantees a record and may move the list.
    int& held = FindCard(entityId)->count;
    // Cards beyond the target are lost: with 45 held of 50, adding 10 credits 5. A count above the
    // target drops to it.
    held += std::min(count, *target - held);
    Profile().ActiveCards.SendToDatabase();
    OnCardsChangeEvent();
}

// At a price of 200, 25 cards of 50 take off 100, and a premium factor of 0.5 leaves 50. A full
// set would bring it to 0, so the result is held at 1 or more.
int CardsSystem::GetPriceWithDiscount(const ItemConfig& item) const {
    auto price = static_cast<float>(item.price);
    if (const std::optional<int> target = TargetOf(&item))
        price -= static_cast<float>(GetCount(item.entityId)) / static_cast<float>(*target) * price;
    if (meta::HasPremium())
        price *= meta::Remote().premMultOutfitPrice;
    // Halves go to the even neighbour.
    return std::max(static_cast<int>(std::nearbyint(price)), 1);
}

} // namespace game
