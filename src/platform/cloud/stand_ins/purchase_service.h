#pragma once

#include <filesystem>
#include <functional>

#include "platform/base/event.h"
#include "platform/cloud/stand_ins/cloud_presenter.h"

namespace platform {

enum class PurchaseProcessingResult { Complete, Pending };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    UserCancelled,
    AlreadyOwned,
    PaymentDeclined
};
ENUM_NAMES(PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, UserCancelled,
           AlreadyOwned, PaymentDeclined);

struct PurchaseDelivery {
    const Product& product;
    /// A restore of a purchase that was completed before: it must not pay out again.
    bool isAlreadyGranted;
};

/// A test store: no money moves. A confirmed purchase is written down before it is delivered, and stays pending until
/// the processor completes it. A pending one is delivered again at the next start, by a restore, and, without asking
/// the player, by the next `Purchase` of that product.
class PurchaseService : public Tracked {
public:
    using Processor = std::function<PurchaseProcessingResult(const PurchaseDelivery&)>;

    /// With the product's id.
    Event<const std::string&, PurchaseFailureReason> OnPurchaseFailedEvent;

    PurchaseService();

    /// Throws when the catalogue has no product or the receipts cannot be read.
    Task<> Initialize(ProductCatalog catalog, Processor processor);

    const std::vector<Product>& Products() const { return m_catalog.products; }
    /// Null for an unknown id.
    const Product* Find(std::string_view productId) const;
    /// Whether a purchase of this lasting product was completed on this device.
    bool HasReceipt(std::string_view productId) const;

    /// Ends in a delivery to the processor or in `OnPurchaseFailedEvent`; it need not be awaited.
    Task<> Purchase(std::string productId);
    /// Delivers what is owned and what is pending. False before the store is initialised.
    Task<bool> Restore();

private:
    struct Receipts {
        std::vector<std::string> pending;
        std::vector<std::string> owned;

        void Describe(Fields& fields);
    };

    std::optional<PurchaseFailureReason> ReasonToRefuse(std::string_view productId) const;
    Task<TestPurchaseAnswer> Charge(Product product);
    bool IsPending(std::string_view productId) const;
    void Deliver(const Product& product);
    void DeliverPending();
    void SaveReceipts();

    std::filesystem::path m_receiptsFile;
    ProductCatalog m_catalog;
    Processor m_processor;
    Receipts m_receipts;
    bool m_isDialogOpen = false;
};

} // namespace platform
