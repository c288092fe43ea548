/*
 * Sells one launch offer for money, from its picture and price to the granting of its items. Bind
 * fills the window and, when the store is not ready, lets a sequence poll for the price. The
 * action button goes through BuyProduct to the store, which calls ProcessPurchase back; a matching
 * product leads to UnlockOffer and UnlockItem. These steps share the copied offer in
 * m_activeOffer, and whether the window came from the main menu decides where closing leads.
 */
#include "game/ui/store/offers/launch_offer_window.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/backend/api/analytics.h"
#include "game/backend/api/backend_provider.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/item_enums.h"
#include "game/meta/api/items_accrual_controller.h"
#include "game/meta/api/monetization_manager.h"
#include "game/meta/api/user_resources_controller.h"
#include "game/meta/shortcuts.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/widgets/color_utils.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/store/offers/offer_prices.h"
#include "game/ui/store/offers/offer_windows_common.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/sprite.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

constexpr double k_storeCheckInterval = 0.5;
constexpr int k_storeChecks = 3;
// Here the first check waits as well: the store is tried after 1, 2 and 3 seconds, then the
// purchase is reported as failed.
constexpr double k_purchaseRetryInterval = 1;
constexpr int k_purchaseRetries = 3;
constexpr double k_closeButtonDelay = 1.5;
constexpr float k_failureSeconds = 3;
constexpr float k_missingProductSeconds = 2;
constexpr std::string_view k_ctaColor = "#192649";

IStore& Store() {
    return Game::CoreHandle().Store();
}

bool IsStoreReady() {
    return Store().IsInitialized.Value();
}

} // namespace

void LaunchOfferWindow::Describe(Fields& fields) {
    WindowBase::Describe(fields);
    fields.Required("btnAction", m_btnAction);
    fields.Required("btnClose", m_btnClose);
    fields.Required("offerImage", m_offerImage);
    fields.Required("imgLine", m_imgLine);
    fields.Required("txtPriceText", m_txtPriceText);
    fields.Required("txtDiscountPrice", m_txtDiscountPrice);
}

void LaunchOfferWindow::OnCreate() {
    WindowBase::OnCreate();
    m_btnAction->OnClickEvent.Add(this, &LaunchOfferWindow::OnBtnAction);
    m_btnClose->OnClickEvent.Add(this, &LaunchOfferWindow::OnBtnClose);
}

void LaunchOfferWindow::OnEnable() {
    WindowBase::OnEnable();
    WhileEnabled(Store().OnPurchaseFailedEvent, &LaunchOfferWindow::OnPurchaseFailed);
    // Found anew on each enable and possibly null, which UpdateOffer checks. A Bind before the
    // first enable leaves the button's text and colour unset.
    m_btnActionText = m_btnAction->Object().FindInDescendants<Label>();
}

void LaunchOfferWindow::OnDisable() {
    WindowBase::OnDisable();
    // Bind stored the name for this release; the image then lets go of the sprite.
    OfferWindows::ReleaseCachedPicture(m_spriteNameFromCache);
    m_offerImage->SetSprite(nullptr);
}

// Without an offer the earlier one stays, with the new picture, origin and launch count.
void LaunchOfferWindow::Bind(const Offer* offer, const Sprite* picture, int launchCount, bool fromMainMenu) {
    if (!picture)
        return;
    m_spriteNameFromCache = OfferWindows::CachedPictureName(*picture);
    m_offerImage->SetSprite(picture);
    m_isFromMenu = fromMainMenu;
    m_launchCount = launchCount;
    if (offer) {
        // A copy, so the caller's offer may go away while the window is open.
        m_activeOffer = *offer;
        UpdateOffer();
    }
    ShowCloseButtonWithDelay();
}

void LaunchOfferWindow::ShowCloseButtonWithDelay() {
    Start(DelayShowCloseButton());
}

Sequence LaunchOfferWindow::DelayShowCloseButton() {
    m_btnClose->Object().SetActive(false);
    co_await Seconds(k_closeButtonDelay);
    m_btnClose->Object().SetActive(true);
}

void LaunchOfferWindow::UpdateOffer() {
    if (!m_activeOffer)
        return;
    if (m_btnActionText) {
        m_btnActionText->SetColor(ColorUtils::HexToColor(std::string(k_ctaColor)));
        m_btnActionText->SetPlainText(m_activeOffer->cta);
    }
    if (IsStoreReady())
        UpdatePrice();
    else
        Start(TryFetchStoreData());
}

// Polls so that a store that gets ready a little late still fills in the price. After the last
// check the price texts stay as they are.
Sequence LaunchOfferWindow::TryFetchStoreData() {
    for (int check = 0; check <= k_storeChecks; ++check) {
        if (check > 0)
            co_await Seconds(k_storeCheckInterval);
        if (IsStoreReady()) {
            UpdatePrice();
            co_return;
        }
    }
}

// Needs m_activeOffer to be set. UpdateOffer returns early without it, and both ways to this
// method start there.
void LaunchOfferWindow::UpdatePrice() {
    const Product* product = Store().FindProduct(m_activeOffer->inApp);
    if (!product)
        return;
    const std::string text = product->PriceText();
    const auto actual = static_cast<float>(product->price);
    // With a discount, m_txtDiscountPrice takes the real price and m_txtPriceText the calculated
    // one; without a discount, m_txtPriceText shows the real price and the other label is hidden.
    // The real price has priceColor in both cases.
    const bool discounted = m_activeOffer->discount != 0;
    m_txtDiscountPrice->Object().SetActive(discounted);
    m_imgLine->SetActive(discounted);
    if (discounted) {
        const float fake = OfferPrices::CalculateFakePrice(actual, m_activeOffer->discount);
        m_txtDiscountPrice->SetColor(ColorUtils::HexToColor(m_activeOffer->priceColor));
        m_txtDiscountPrice->SetPlainText(text);
        m_txtPriceText->SetPlainText(OfferPrices::ReplacePrice(text, actual, fake));
        m_txtPriceText->SetColor(ColorUtils::HexToColor(m_activeOffer->discountColor));
    } else {
        m_txtPriceText->SetPlainText(text);
        m_txtPriceText->SetColor(ColorUtils::HexToColor(m_activeOffer->priceColor));
    }
}

// From the menu, closing leads to the shop's offers. Otherwise the offer is first handed to the
// monetization manager as the active one.
void LaunchOfferWindow::OnBtnClose() {
    if (m_isFromMenu) {
        UI().Hide<ILaunchOfferWindow>(/*instantly=*/false);
        UI().Show<IShopScreen>(/*instantly=*/true).Bind(ShopGroup::Offers, {});
        return;
    }
    if (m_activeOffer)
        Game::CoreHandle().MonetizationManager().SetActiveOffer(*m_activeOffer);
    UI().Hide<ILaunchOfferWindow>(/*instantly=*/false);
}

void LaunchOfferWindow::OnBtnAction() {
    if (IsStoreReady())
        return BuyProduct();
    // Covers the wait for the store; RetryPurchase ends it with a purchase or with the failure
    // message.
    OfferWindows::ShowPleaseWait();
    Start(RetryPurchase());
}

Sequence LaunchOfferWindow::RetryPurchase() {
    for (int attempt = 0; attempt < k_purchaseRetries; ++attempt) {
        co_await Seconds(k_purchaseRetryInterval);
        if (IsStoreReady()) {
            BuyProduct();
            co_return;
        }
    }
    OfferWindows::ShowPurchaseFailed(k_missingProductSeconds);
}

void LaunchOfferWindow::BuyProduct() {
    const Product* product = m_activeOffer ? Store().FindProduct(m_activeOffer->inApp) : nullptr;
    if (!product) {
        // Otherwise a "please wait" left up by the retries would stay for good: the message does not close by itself.
        OfferWindows::ShowPurchaseFailed(k_missingProductSeconds);
        return;
    }
    OfferWindows::ShowPleaseWait();
    // The store may call back after the window is gone. The Ref then tests false and the purchase
    // stays pending instead of being completed without its items.
    Store().Purchase(*product, *this, [self = Ref<LaunchOfferWindow>(this)](const Product& bought) {
        return self ? self->ProcessPurchase(bought) : PurchaseProcessingResult::Pending;
    });
}

PurchaseProcessingResult LaunchOfferWindow::ProcessPurchase(const Product& product) {
    // The wait message goes in either case, even when the product is not this window's.
    OfferWindows::HideMessage();
    // Another product's purchase is not this window's to grant: the store keeps it owed.
    if (!m_activeOffer || product.id != m_activeOffer->inApp)
        return PurchaseProcessingResult::Pending;
    UnlockOffer();
    // Reported after the items are granted, so the store does not count the purchase as done
    // before that.
    return PurchaseProcessingResult::Complete;
}

void LaunchOfferWindow::OnPurchaseFailed(const std::string&, PurchaseFailureReason) {
    OfferWindows::ShowPurchaseFailed(k_failureSeconds);
}

void LaunchOfferWindow::UnlockOffer() {
    if (!m_activeOffer)
        return;
    // Works on a copy, so the ids stay valid even if a call below leads to a new Bind.
    const Offer offer = *m_activeOffer;
    // The item count picks the route. A single item is recorded in OffersPurchased and, if its
    // category has a presentation, shown in the reward window; several items, or none, end on the
    // character screen.
    const bool single = offer.itemsIDs.size() == 1;
    for (const std::string& id : offer.itemsIDs)
        UnlockItem(id, single);
    UserProfile& profile = Profile();
    if (single) {
        IdList purchased = profile.OffersPurchased.Value();
        // Records the item's id, not the offer's.
        purchased.push_back(offer.itemsIDs.front());
        profile.OffersPurchased.Set(std::move(purchased));
    }
    Game::CoreHandle().BackendProvider().Analytics().SendEventOfferPurchased(offer.offerId, m_launchCount);
    IMonetizationManager& monetization = Game::CoreHandle().MonetizationManager();
    if (m_isFromMenu)
        monetization.HideActiveOffer();
    monetization.CheckNextOffer();
    UI().Hide<ILaunchOfferWindow>(/*instantly=*/false);
    if (!single)
        UI().Show<ICharacterScreen>(/*instantly=*/true);
}

// Ids that start with "gold" or "ruby" are currency, with the amount read from the id, and never
// reach the catalog. Other ids are looked up there, and an unknown one is skipped so that the rest
// of the offer is still granted.
void LaunchOfferWindow::UnlockItem(const std::string& itemId, bool isSingleOfferTypeOfItem) {
    const auto credit = [&](EResourceType type) {
        meta::Resources().AddResource(type, ItemsAccrualController::GetNumberFromProductId(itemId), "launch_offer");
        UI().Hide<ILaunchOfferWindow>(/*instantly=*/false);
    };
    if (itemId.starts_with("gold"))
        return credit(EResourceType::Gold);
    if (itemId.starts_with("ruby"))
        return credit(EResourceType::Ruby);

    const ItemConfig* item = Game::Config().entityLibary->TryGetItemConfigById(itemId, /*allowSearchCharacters=*/true);
    if (!item)
        return;
    ItemsAccrualController::OnPurchaseItem(item);
    const EEntityCategory category = item->entityCategory;
    // Items of other categories, such as stickers and emotions, are granted without a
    // presentation.
    const bool presented = category == EEntityCategory::Character || category == EEntityCategory::Weapon ||
                           category == EEntityCategory::SkydiveGadget;
    if (!presented)
        return;
    // In a bundle no item is presented on its own, since UnlockOffer ends with one screen for them
    // all.
    if (!isSingleOfferTypeOfItem) {
        UI().Hide<ILaunchOfferWindow>(/*instantly=*/false);
        return;
    }
    if (category == EEntityCategory::Character)
        Game::CoreHandle().AudioManager().PlaySound("unlock_character");
    UI().Show<IRewardWindow>(/*instantly=*/true).RewardManager().ShowPurchasedItem(*item);
}

} // namespace game
