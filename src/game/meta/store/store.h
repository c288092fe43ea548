/*
 * Declares the store, which remembers who ordered what between the request to buy and the
 * delivery.
 */
#pragma once

#include "game/meta/api/store.h"

namespace game {

class Store final : public IStore {
public:
    Task<> AsyncInitialize() override;
    const Product* FindProduct(std::string_view productId) const override;
    void Purchase(const Product& product, const Tracked& buyer, PurchaseProcessingResultCallback callback) override;
    void RestorePurchases() override { Restore(); }
    bool IsNewbiePackPurchased() const override;
    bool IsStarterPackPurchased() const override;

private:
    struct Order {
        // Checked before the callback is run, so an order does not keep its buyer alive and a dead
        // buyer is not called.
        Life buyer;
        PurchaseProcessingResultCallback callback;
    };

    // Its result tells the purchase service whether the delivery is settled or still pending.
    PurchaseProcessingResult ProcessPurchase(const PurchaseDelivery& delivery);
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason);
    Task<> Restore();
    bool IsPackPurchased(std::string_view productId, bool profileFlag) const;

    /// By product id.
    TextMap<Order> m_orders;
};

} // namespace game
