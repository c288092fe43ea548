#pragma once

#include "game/core/time/sync_timer.h"
#include "game/data/api/item_enums.h"

namespace game {

enum class OfferID { None, StarterPack, NewbiePack };
ENUM_NAMES(OfferID, None, StarterPack, NewbiePack);

/// The two one-time packs. Their countdowns start over when they run out; they only decorate the offer.
class OffersSystem final : public Tracked {
public:
    /// Each pack also holds one chest, which its window opens.
    static constexpr ERarityType k_packChest = ERarityType::Epic;

    Event<> OnOfferBuyed;

    OffersSystem();

    SyncTimer& StarterPackOfferTimer() { return m_starterPackTimer; }
    SyncTimer& NewbiePackOfferTimer() { return m_newbiePackTimer; }
    bool CanShowStarterPackOffer() const;
    bool CanShowNewbiePackOffer() const;
    /// For the purchase's callback: these credit the pack's currency and mark it as bought.
    void BuyStarterPackOffer();
    void BuyNewbiePackOffer();

private:
    void RestartCountdowns();

    SyncTimer m_starterPackTimer;
    SyncTimer m_newbiePackTimer;
};

/// The crossed-out price of a pack, to two decimals.
double CalculateFakePrice(double actualPrice, double factor);
/// The store's price text with another number in the same layout.
std::string FormatFakePrice(std::string_view priceText, double fakePrice);

} // namespace game
