/*
 * Takes a purchase from the dialog through a saved receipt to the game's processor. `Charge`
 * records a confirmed product as pending, and `Deliver` removes it once the processor completes
 * it, keeping lasting products as owned. `Initialize` must come first, because it supplies the
 * catalogue and processor and loads the receipts.
 */
#include "platform/cloud/stand_ins/purchase_service.h"

#include <algorithm>

#include "platform/assets/fields.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/device/folders.h"
#include "platform/scene/world.h"

namespace platform {

void PurchaseService::Receipts::Describe(Fields& fields) {
    fields.Optional("pending", pending);
    fields.Optional("owned", owned);
}

PurchaseService::PurchaseService() : m_receiptsFile(Service<Folders>().Data() / "receipts.json") {}

Task<> PurchaseService::Initialize(ProductCatalog catalog, Processor processor) {
    co_await NextFrame();
    if (catalog.products.empty())
        throw std::runtime_error("the catalogue has no products");
    // No file means no purchases yet. Receipts are read before the processor is set, so if the
    // first start fails here, later purchases are refused as unavailable.
    if (const auto json = ReadFile(m_receiptsFile))
        m_receipts = FromJson<Receipts>(*json);
    m_catalog = std::move(catalog);
    m_processor = std::move(processor);
    // Needs the receipts, the catalogue and the processor, so it comes last.
    DeliverPending();
}

const Product* PurchaseService::Find(std::string_view productId) const {
    // The pointer leads into the catalogue and is good only until `Initialize` replaces that.
    const auto product = std::ranges::find(m_catalog.products, productId, &Product::id);
    return product == m_catalog.products.end() ? nullptr : &*product;
}

bool PurchaseService::HasReceipt(std::string_view productId) const {
    return std::ranges::count(m_receipts.owned, productId) > 0;
}

Task<> PurchaseService::Purchase(std::string productId) {
    co_await NextFrame();
    if (const auto reason = ReasonToRefuse(productId)) {
        OnPurchaseFailedEvent(productId, *reason);
        co_return;
    }
    const Product product = *Find(productId);
    const TestPurchaseAnswer answer = IsPending(productId) ? TestPurchaseAnswer::Confirm : co_await Charge(product);
    if (answer == TestPurchaseAnswer::Confirm)
        Deliver(product);
    else
        OnPurchaseFailedEvent(productId, answer == TestPurchaseAnswer::NoMoney ? PurchaseFailureReason::PaymentDeclined
                                                                               : PurchaseFailureReason::UserCancelled);
}

Task<bool> PurchaseService::Restore() {
    co_await NextFrame();
    // Before `Initialize` the catalogue is empty, so the unset processor is not called.
    for (const Product& product : m_catalog.products) {
        if (HasReceipt(product.id))
            m_processor({product, true});
    }
    DeliverPending();
    co_return m_processor != nullptr;
}

// The first reason that fits wins: an owned product reports `AlreadyOwned` even while a dialog is
// open. An open dialog blocks the other products as well.
std::optional<PurchaseFailureReason> PurchaseService::ReasonToRefuse(std::string_view productId) const {
    if (!m_processor || !Service<CloudDialogs>().presenter)
        return PurchaseFailureReason::PurchasingUnavailable;
    if (!Find(productId))
        return PurchaseFailureReason::ProductUnavailable;
    if (HasReceipt(productId))
        return PurchaseFailureReason::AlreadyOwned;
    if (m_isDialogOpen)
        return PurchaseFailureReason::ExistingPurchasePending;
    return std::nullopt;
}

Task<TestPurchaseAnswer> PurchaseService::Charge(Product product) {
    // Stands if the dialog throws, so a broken dialog ends as a cancelled purchase.
    TestPurchaseAnswer answer = TestPurchaseAnswer::Cancel;
    m_isDialogOpen = true;
    try {
        answer = co_await Service<CloudDialogs>().presenter->ConfirmTestPurchase(product);
    } catch (const std::exception& error) {
        LogError("The purchase dialog failed: {}", error.what());
    }
    m_isDialogOpen = false;

    if (answer == TestPurchaseAnswer::Confirm) {
        // Written to disk before `Purchase` calls `Deliver`. If the game dies in between, the
        // product is still pending at the next start.
        m_receipts.pending.push_back(product.id);
        SaveReceipts();
    }
    co_return answer;
}

bool PurchaseService::IsPending(std::string_view productId) const {
    return std::ranges::count(m_receipts.pending, productId) > 0;
}

void PurchaseService::Deliver(const Product& product) {
    // The processor runs before the receipt changes. If the game ends between the two, the same
    // purchase comes again with `isAlreadyGranted` false.
    if (m_processor({product, false}) == PurchaseProcessingResult::Pending)
        return;
    std::erase(m_receipts.pending, product.id);
    // Consumables are not recorded as owned, so `ReasonToRefuse` lets them be bought again.
    if (product.type != ProductType::Consumable)
        m_receipts.owned.push_back(product.id);
    SaveReceipts();
}

void PurchaseService::DeliverPending() {
    // Walks the catalogue and not the pending list, from which `Deliver` erases. A pending id that
    // the catalogue lacks stays in the receipts.
    for (const Product& product : m_catalog.products) {
        if (IsPending(product.id))
            Deliver(product);
    }
}

void PurchaseService::SaveReceipts() {
    WriteFileAtomically(m_receiptsFile, ToJson(m_receipts));
}

} // namespace platform
