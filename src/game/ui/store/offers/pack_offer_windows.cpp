/*
 * Runs the two pack offers from opening to reward, with the shared flow in the base window and the
 * product, countdown, credit and hiding left to each pack. Enabling the window sets up the timer,
 * the delayed close button and both prices. Buying shows a wait and hands the store a callback,
 * which credits the pack, opens its chest and hides the window. A failure arrives by a separate
 * store event and only changes the message.
 */
#include "game/ui/store/offers/pack_offer_windows.h"

#include "game/app/api/game.h"
#include "game/meta/api/offers_system.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/widgets/ui_timer.h"
#include "game/ui/store/offers/offer_windows_common.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

/// The crossed-out price is this many times the real one.
constexpr double k_fakePriceFactor = 20;
constexpr float k_failureSeconds = 3;

IStore& Store() {
    return Game::CoreHandle().Store();
}

OffersSystem& Offers() {
    return Game::CoreHandle().OffersSystem();
}

} // namespace

void BasePackOfferWindow::Describe(Fields& fields) {
    WindowBase::Describe(fields);
    fields.Required("btnClose", m_btnClose);
    fields.Required("btnBuy", m_btnBuy);
    fields.Optional("uiTimer", m_uiTimer);
    fields.Required("txtPriceText", m_txtPriceText);
    fields.Required("txtDiscountPrice", m_txtDiscountPrice);
    fields.Optional("delayShowBtnClose", m_delayShowBtnClose);
}

void BasePackOfferWindow::OnCreate() {
    WindowBase::OnCreate();
    m_btnClose->OnClickEvent.Add(this, [this] { HideSelf(); });
    m_btnBuy->OnClickEvent.Add(this, &BasePackOfferWindow::OnBtnPurchase);
}

void BasePackOfferWindow::OnEnable() {
    WindowBase::OnEnable();
    // The timer is an optional field. A countdown that is not on is passed as null rather than as
    // a timer to show.
    if (m_uiTimer)
        m_uiTimer->SetTimer(Countdown().IsOn() ? &Countdown() : nullptr);
    Start(DelayShowCloseButton());
    WhileEnabled(Store().OnPurchaseFailedEvent, &BasePackOfferWindow::OnPurchaseFailed);
    // The real price goes to m_txtDiscountPrice and the raised one to m_txtPriceText: a price of 5
    // stands beside one of 100. If the store does not know the product, both labels keep the text
    // they had.
    if (const Product* product = Store().FindProduct(InAppId())) {
        const std::string text = product->PriceText();
        m_txtDiscountPrice->SetPlainText(text);
        m_txtPriceText->SetPlainText(FormatFakePrice(text, CalculateFakePrice(product->price, k_fakePriceFactor)));
    }
}

void BasePackOfferWindow::OnDisable() {
    WindowBase::OnDisable();
}

// Runs anew on each enabling. Back answers false, so until the button appears the window itself
// offers only the purchase.
Sequence BasePackOfferWindow::DelayShowCloseButton() {
    m_btnClose->Object().SetActive(false);
    co_await Seconds(m_delayShowBtnClose);
    m_btnClose->Object().SetActive(true);
}

void BasePackOfferWindow::OnBtnPurchase() {
    const Product* product = Store().FindProduct(InAppId());
    if (!product)
        return;
    OfferWindows::ShowPleaseWait();
    // The store may answer after the window is gone, so the callback tests its reference first.
    // Pending then leaves the purchase uncompleted instead of marking it as granted.
    Store().Purchase(*product, *this, [self = Ref<BasePackOfferWindow>(this)](const Product& bought) {
        return self ? self->ProcessPurchase(bought) : PurchaseProcessingResult::Pending;
    });
}

PurchaseProcessingResult BasePackOfferWindow::ProcessPurchase(const Product& product) {
    // The wait is taken down before the product is checked, so that an answer for another product
    // does not leave it standing.
    OfferWindows::HideMessage();
    // Another product's purchase is not this window's to grant: the store keeps it owed.
    if (product.id != InAppId())
        return PurchaseProcessingResult::Pending;
    // Complete is answered only after the credit has run; the other order would report a purchase
    // as done before the pack was granted.
    PurchaseCompleted();
    return PurchaseProcessingResult::Complete;
}

void BasePackOfferWindow::OnPurchaseFailed(const std::string&, PurchaseFailureReason) {
    OfferWindows::ShowPurchaseFailed(k_failureSeconds);
}

void BasePackOfferWindow::PurchaseCompleted() {
    Credit();
    UI().Show<IRewardWindow>(/*instantly=*/true).RewardManager().OpenChestQueue(OffersSystem::k_packChest);
    HideSelf();
}

SyncTimer& StarterPackOfferWindow::Countdown() const {
    return Offers().StarterPackOfferTimer();
}

void StarterPackOfferWindow::Credit() const {
    Offers().BuyStarterPackOffer();
}

void StarterPackOfferWindow::HideSelf() const {
    UI().Hide<IStarterPackOfferWindow>();
}

SyncTimer& NewbiePackOfferWindow::Countdown() const {
    return Offers().NewbiePackOfferTimer();
}

void NewbiePackOfferWindow::Credit() const {
    Offers().BuyNewbiePackOffer();
}

void NewbiePackOfferWindow::HideSelf() const {
    UI().Hide<INewbiePackOfferWindow>();
}

} // namespace game
