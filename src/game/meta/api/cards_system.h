#pragma once

#include "game/data/api/item_config.h"

namespace game {

struct CardsSystemConfig final : DataAsset {
    std::vector<const ItemConfig*> onStartOpenedItemsCards;
    std::vector<const ItemConfig*> onStartOpenedCharactersCards;

    /// Both lists: the cards that need no rank.
    std::vector<const ItemConfig*> OpenFromStart() const;

    void Describe(Fields& fields) override;
};

using ICardsSystemConfig = const CardsSystemConfig;

/// A rank unlocks an item's card; chests then drop it, and enough cards earn the item.
class CardsSystem final : public Tracked {
public:
    Event<> OnCardsChangeEvent;

    CardsSystem();

    bool CardIsUnlocked(std::string_view entityId) const;
    /// Whether its cards can ever be had.
    bool EntityIsFromCard(std::string_view entityId) const;
    int GetCount(std::string_view entityId) const;
    /// Cards beyond the item's target are lost.
    void Add(std::string_view entityId, int count);
    /// Less the share of cards held and the premium discount, but at least 1.
    int GetPriceWithDiscount(const ItemConfig& item) const;

private:
    void UnlockCardsOfReachedRanks();
};

} // namespace game
