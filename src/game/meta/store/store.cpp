/*
 * Sells products through the purchase service and sees that what was paid for is granted.
 * `Purchase` files an order under the product id, and the service later hands a delivery to
 * `ProcessPurchase`, which sets profile flags and lets the order's callback decide whether the
 * purchase is complete. Until `AsyncInitialize` has succeeded, no product is found and no purchase
 * starts.
 */
#include "game/meta/store/store.h"

#include "game/backend/api/backend_provider.h"
#include "game/meta/shortcuts.h"

namespace game {

void ProductAdditionalData::Describe(Fields& fields) {
    fields.Required("productId", productId);
    fields.Required("keyProductTitle", keyProductTitle);
    fields.Optional("bonus", bonus);
    fields.Optional("discount", discount);
    fields.Optional("productIconPrefab", productIconPrefab);
    fields.Required("iconType", iconType);
}

void StoreProductsConfig::Describe(Fields& fields) {
    fields.Required("rubyBankProducts", rubyBankProducts);
    fields.Required("goldBankProducts", goldBankProducts);
}

Task<> Store::AsyncInitialize() {
    PurchaseService& service = Service<PurchaseService>();
    try {
        ProductCatalog catalog = FromJson<ProductCatalog>(RequireAsset<TextAsset>("IAPProductCatalog").text);
        LogInfo("BankScreen: loaded catalog with {} items", catalog.products.size());
        // The service keeps this handler, which may be called when the store is gone; the delivery
        // is then left pending instead of being counted as granted.
        co_await service.Initialize(std::move(catalog), [self = Ref<Store>(this)](const PurchaseDelivery& delivery) {
            return self ? self->ProcessPurchase(delivery) : PurchaseProcessingResult::Pending;
        });
    } catch (const std::exception& error) {
        const std::string report =
            fmt::format("Store: initialize failed! error#[NoProductsAvailable] message#[{}]", error.what());
        LogError("{}", report);
        Service<Telemetry>().ReportError(report);
        OnInitializeFailedEvent(error.what());
        co_return;
    }
    // Reached only after a successful start. A failure above returns early, with `IsInitialized`
    // not set and this handler not added.
    service.OnPurchaseFailedEvent.Add(this, &Store::OnPurchaseFailed);
    IsInitialized.Set(true);
    OnInitializeEvent();
}

const Product* Store::FindProduct(std::string_view productId) const {
    return IsInitialized.Value() ? Service<PurchaseService>().Find(productId) : nullptr;
}

void Store::Purchase(const Product& product, const Tracked& buyer, PurchaseProcessingResultCallback callback) {
    if (!IsInitialized.Value())
        return;
    // Filed before the service is asked, so the order is there whenever the delivery comes. A
    // second order for the same product replaces the first.
    m_orders[product.id] = {buyer.GetLife(), std::move(callback)};
    Service<PurchaseService>().Purchase(product.id);
}

PurchaseProcessingResult Store::ProcessPurchase(const PurchaseDelivery& delivery) {
    const Product& product = delivery.product;
    // Set for whatever product is delivered, not just the no-ads one. It stands before the early
    // return, so a delivery that was already granted brings the flags back too.
    Profile().NoAdsPurchased.Set(true);
    if (product.id == k_purchaseIdPremium)
        Profile().PremiumPurchased.Set(true);
    if (delivery.isAlreadyGranted)
        return PurchaseProcessingResult::Complete;

    const bool isGrantedByFlags = product.id == k_purchaseIdNoAds || product.id == k_purchaseIdPremium;
    // The two flag products are fully granted by now and need no buyer. Anything else stays
    // pending unless a callback says otherwise, so a delivery without an order is not marked
    // complete.
    auto result = isGrantedByFlags ? PurchaseProcessingResult::Complete : PurchaseProcessingResult::Pending;
    // Taking the order out of the map makes its callback run at most once. If the buyer has died
    // the order is dropped uncalled and the result above stands.
    if (const auto order = m_orders.extract(product.id); order && order.mapped().buyer.IsAlive())
        result = order.mapped().callback(product);
    if (result == PurchaseProcessingResult::Complete) {
        // The goods must be on disk before the store forgets that it owes them.
        RunLogged("Store: saving the purchase", [] { GameData::SaveSession(Game::CoreHandle().Session()); });
        Game::CoreHandle().BackendProvider().Analytics().SendEventPurchaseSocialSdk(product.price, product.currency,
                                                                                    product.id, product.title);
    }
    return result;
}

void Store::OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
    // A second press, refused while the first one's dialog is open, leaves the order for that one.
    if (reason != PurchaseFailureReason::ExistingPurchasePending)
        m_orders.erase(productId);
    OnPurchaseFailedEvent(productId, reason);
}

Task<> Store::Restore() {
    OnPurchaseRestoredEvent(co_await Service<PurchaseService>().Restore());
}

bool Store::IsNewbiePackPurchased() const {
    return IsPackPurchased(k_purchaseIdNewbiePack, Profile().offerNewbiePackPurchased);
}

bool Store::IsStarterPackPurchased() const {
    return IsPackPurchased(k_purchaseIdStarterPack, Profile().offerStarterPackPurchased);
}

bool Store::IsPackPurchased(std::string_view productId, bool profileFlag) const {
    // The product must be known first, so the answer is false before initialization even when the
    // profile flag is set. After that either the flag or a receipt is enough.
    return FindProduct(productId) && (profileFlag || Service<PurchaseService>().HasReceipt(productId));
}

} // namespace game
