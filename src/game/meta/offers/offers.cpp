/*
 * Reads the shop offers and the launch offers from the remote config into typed values. Each
 * FromRemoteConfig call parses its section again and returns a fresh copy, so callers should keep
 * the result while they use pointers into it.
 */
#include "game/meta/api/offers.h"

#include "game/meta/shortcuts.h"

namespace game {
namespace {

/// Malformed offers are no offers.
template <typename Offers>
Offers ReadRemote(const Node& sent) {
    try {
        return ReadValue<Offers>(sent, ReadContext());
    } catch (const DataError& error) {
        LogWarning("The remote offers are malformed: {}", error.what());
        // One bad field discards the whole list, not just its own entry. Callers then see an empty
        // list, the same as when nothing is on offer.
        return {};
    }
}

} // namespace

void ShopItem::Describe(Fields& fields) {
    fields.Optional("itemName", itemName);
    fields.Optional("itemId", itemId);
    fields.Optional("itemPreview", itemPreview);
    fields.Optional("priceType", priceType);
    fields.Optional("price", price, k_notNegative);
    fields.Optional("discountPercent", discountPercent, Between(0, 100));
    fields.Optional("inAppId", inAppId);
    fields.Optional("isOffer", isOffer);
}

void Offer::Describe(Fields& fields) {
    fields.Optional("launchCount", launchCount, k_notNegative);
    fields.Optional("offerId", offerId);
    fields.Optional("priceColor", priceColor);
    fields.Optional("discountColor", discountColor);
    fields.Optional("image", image);
    fields.Optional("inApp", inApp);
    fields.Optional("cta", cta);
    fields.Optional("mainScreen", mainScreen);
    fields.Optional("discount", discount);
    fields.Optional("oto", oto);
    fields.Optional("reserveOffer", reserveOffer);
    // Both dates are in Unix seconds, and MonetizationManager treats 0 as no limit.
    fields.Optional("startDate", startDate);
    fields.Optional("endDate", endDate);
    fields.Optional("itemsIDs", itemsIDs);
}

ShopOffers ShopOffers::FromRemoteConfig() {
    return ReadRemote<ShopOffers>(meta::Remote().shopOffers);
}

OfferList OfferList::FromRemoteConfig() {
    return ReadRemote<OfferList>(meta::Remote().launchOffers);
}

} // namespace game
