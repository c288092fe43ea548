#pragma once

#include "game/core/values/observable_value.h"
#include "platform/cloud/stand_ins/purchase_service.h"

namespace game {

/// Purchases with money. The buyer's callback grants the goods; the store itself only sets the no-advertisements and
/// premium flags. A purchase that nobody granted stays pending, and the next `Purchase` of it is free.
class IStore : public Tracked {
public:
    using PurchaseProcessingResultCallback = std::function<PurchaseProcessingResult(const Product&)>;

    static constexpr std::string_view k_purchaseIdNoAds = "com.torvingames.stormvale.noads";
    static constexpr std::string_view k_purchaseIdPremium = "com.torvingames.stormvale.premium";
    static constexpr std::string_view k_purchaseIdNewbiePack = "com.torvingames.stormvale.newbiepack";
    static constexpr std::string_view k_purchaseIdStarterPack = "com.torvingames.stormvale.starterpack";

    ObservableValue<bool> IsInitialized;
    Event<> OnInitializeEvent;
    Event<std::string_view> OnInitializeFailedEvent;
    /// With the product's id.
    Event<const std::string&, PurchaseFailureReason> OnPurchaseFailedEvent;
    Event<bool> OnPurchaseRestoredEvent;
    /// The screen that last offered the premium subscription.
    std::string lastPremiumScreenName = "none";

    /// Ends normally whether or not it succeeds.
    virtual Task<> AsyncInitialize() = 0;
    /// Null for an unknown id, and before the store is initialised.
    virtual const Product* FindProduct(std::string_view productId) const = 0;
    /// The callback runs once at most, only for this product, and only while `buyer` lives.
    virtual void Purchase(const Product& product, const Tracked& buyer, PurchaseProcessingResultCallback callback) = 0;
    virtual void RestorePurchases() = 0;
    virtual bool IsNewbiePackPurchased() const = 0;
    virtual bool IsStarterPackPurchased() const = 0;
};

enum class ProductIconType {
    GoldPack_1,
    GoldPack_2,
    GoldPack_3,
    GoldPack_4,
    RubyPack_1,
    RubyPack_2,
    RubyPack_3,
    RubyPack_4
};
ENUM_NAMES(ProductIconType, GoldPack_1, GoldPack_2, GoldPack_3, GoldPack_4, RubyPack_1, RubyPack_2, RubyPack_3,
           RubyPack_4);

/// How the bank shows a currency pack.
struct ProductAdditionalData {
    std::string productId;
    std::string keyProductTitle;
    /// Credited on top of the product's payout.
    int bonus = 0;
    /// In percent.
    int discount = 0;
    const Template* productIconPrefab = nullptr;
    ProductIconType iconType = ProductIconType::GoldPack_1;

    void Describe(Fields& fields);
};

struct StoreProductsConfig final : DataAsset {
    std::vector<ProductAdditionalData> rubyBankProducts;
    std::vector<ProductAdditionalData> goldBankProducts;

    void Describe(Fields& fields) override;
};

using IStoreProductsConfig = const StoreProductsConfig;

} // namespace game
