#pragma once

// What the remote configuration offers for sale.

#include "game/core/prelude.h"

namespace game {

enum class PriceType { Gold, Ruby, InApp };
ENUM_NAMES(PriceType, Gold, Ruby, InApp);

struct ShopItem {
    std::string itemName;
    std::vector<std::string> itemId;
    /// A picture of the image cache.
    std::string itemPreview;
    PriceType priceType = PriceType::Gold;
    float price = 0;
    int discountPercent = 0;
    std::string inAppId;
    bool isOffer = false;

    void Describe(Fields& fields);
};

struct ShopOffers {
    std::vector<ShopItem> offers;

    static ShopOffers FromRemoteConfig();

    void Describe(Fields& fields) { fields.Optional("offers", offers); }
};

/// A bundle that is shown at a launch.
struct Offer {
    /// The launch from which it may be shown; -1 for any.
    int launchCount = 0;
    std::string offerId;
    std::string priceColor;
    std::string discountColor;
    std::string image;
    std::string inApp;
    /// The window's call to action, and the text in the main menu.
    std::string cta;
    std::string mainScreen;
    /// The factor of the crossed-out price; 0 for none.
    float discount = 0;
    /// Shown only once.
    bool oto = false;
    bool reserveOffer = false;
    /// Unix seconds; 0 is no bound.
    int startDate = 0;
    int endDate = 0;
    /// Entity ids, and amounts such as "gold_500" and "ruby_20".
    std::vector<std::string> itemsIDs;

    std::string MenuImage() const { return ReplaceAll(image, ".png", "_menu.png"); }

    void Describe(Fields& fields);
};

struct OfferList {
    std::string offersVersion;
    /// By priority.
    std::vector<Offer> offers;

    static OfferList FromRemoteConfig();

    void Describe(Fields& fields) {
        fields.Optional("offersVersion", offersVersion);
        fields.Optional("offers", offers);
    }
};

} // namespace game
