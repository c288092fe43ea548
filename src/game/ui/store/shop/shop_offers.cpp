/*
 * Fills the offers and premium parts of the shop and carries out what is bought there.
 * ShopOffersGroupView takes tiles from its pool for the catalogue and the running offer, and keeps
 * the two packs behind them. A press on a tile goes through the store for an in-app price and
 * straight to UnlockItem otherwise. UnlockItem charges, grants and records, then calls Finish,
 * whose callback has the group look again whether it is empty; a single item priced in gold or
 * rubies goes to ShopGetScreen instead. ShopPremiumGroupView sells the subscription through the
 * same store.
 */
#include "game/ui/store/shop/shop_offers.h"

#include <cmath>

#include "game/app/api/audio_manager.h"
#include "game/app/api/audio_names.h"
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/app/localization/localizer.h"
#include "game/core/extensions/extension_array.h"
#include "game/core/pools/game_object_pool.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/items_accrual_controller.h"
#include "game/meta/api/monetization_manager.h"
#include "game/meta/api/resource_looks.h"
#include "game/meta/shortcuts.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/widgets/ui_timer.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/store/api/store_windows.h"
#include "game/ui/store/shop/shop_get_screen.h"
#include "game/ui/store/shop/shop_messages.h"
#include "platform/input/desktop.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

IStore& Store() {
    return Game::CoreHandle().Store();
}

// Matches by prefix, so "gold" followed by anything counts as currency. The id of an item must
// therefore not begin with either word.
bool IsCurrencyId(std::string_view id) {
    return id.starts_with("gold") || id.starts_with("ruby");
}

/// Adds to a list of the profile, which is created by its first id.
void AppendId(ObservableValue<IdList>& list, const std::string& id) {
    // Works on a copy and sets the whole list back. An id already there is not added again, so
    // repeated calls leave the same content.
    IdList ids = list.Value();
    if (!ExtensionArray::Contains(ids, id))
        ids.push_back(id);
    list.SetValue(std::move(ids));
}

/// The shortfall screen for an offer, on the tab of its own currency; its back returns to the offers.
void ShowNotEnough(PriceType priceType) {
    UI().Show<INotEnoughCurrencyScreen>(/*instantly=*/true)
        .Bind([] { UI().Show<IShopScreen>(/*instantly=*/true).Bind(ShopGroup::Offers, {}); },
              priceType == PriceType::Ruby ? ShopGroup::Ruby : ShopGroup::Gold);
}

/// Every item and currency of a bundle.
void GrantAll(const ShopItem& entry) {
    // Currency ids are credited and done with; the rest are looked up as items, characters
    // included. An id that the catalogue lacks is passed over, and the ids after it are still
    // granted.
    for (const std::string& id : entry.itemId) {
        if (CreditCurrencyId(id))
            continue;
        if (const ItemConfig* item = Game::Config().entityLibary->TryGetItemConfigById(id, true))
            ItemsAccrualController::OnPurchaseItem(item);
    }
}

// While a pack can be shown, ActiveOfferEntry keeps the running offer out of the row, and the row
// does not count as empty.
bool HasPackToOffer() {
    OffersSystem& offers = Game::CoreHandle().OffersSystem();
    return offers.CanShowStarterPackOffer() || offers.CanShowNewbiePackOffer();
}

} // namespace

// Prints up to seven significant digits and no trailing zeros: 15000 gives "15000" and 0.99 gives
// "0.99", so whole and fractional prices share one format.
std::string ShopPriceText(float price) {
    return fmt::format("{:.7g}", price);
}

// Looks at the first id alone. A bundle that begins with a currency therefore has no item config,
// and its tile no card to fall back on.
const ItemConfig* ShopEntryItem(const ShopItem& entry) {
    if (entry.itemId.empty() || IsCurrencyId(entry.itemId.front()))
        return nullptr;
    return Game::Config().entityLibary->TryGetItemConfigById(entry.itemId.front(), /*allowSearchCharacters=*/true);
}

bool IsShopEntryListed(const ShopItem& entry) {
    if (!ItemsAccrualController::IsBundleAvailableForPurchase(entry))
        return false;
    // Bundles rest on the check above alone. The two profile lists matter for single ids, which is
    // what UnlockItem and ShopGetScreen add to them.
    if (entry.itemId.size() != 1)
        return true;
    const std::string& id = entry.itemId.front();
    if (ExtensionArray::Contains(Profile().LaunchOffersCompleted.Value(), id) ||
        ExtensionArray::Contains(Profile().OffersPurchased.Value(), id))
        return false;
    // A single item that the catalogue does not know could be neither shown nor granted.
    return IsCurrencyId(id) || ShopEntryItem(entry) != nullptr;
}

// The result tells whether the id names a currency, not whether anything was credited. An amount
// of 0 changes no balance but still gives true, so that callers do not go on to look for an item.
bool CreditCurrencyId(std::string_view id) {
    if (!IsCurrencyId(id))
        return false;
    const int amount = ItemsAccrualController::GetNumberFromProductId(id);
    auto& balance = id.starts_with("gold") ? Profile().Gold : Profile().Ruby;
    // The sum is made in 64 bits and capped at the largest int. A balance of 2147483000 plus 1000
    // would be 2147484000, so it is set to 2147483647 instead of overflowing.
    if (amount > 0)
        balance.Set(static_cast<int>(
            std::min<std::int64_t>(std::int64_t{balance.Value()} + amount, std::numeric_limits<int>::max())));
    return true;
}

// Turns the running offer into an entry that a shop tile can show. The result is empty when there
// is no offer, when it is not pending, or when a starter or newbie pack is on show.
std::optional<ShopItem> ActiveOfferEntry() {
    const IMonetizationManager& monetization = Game::CoreHandle().MonetizationManager();
    const Offer* offer = monetization.GetActiveOffer();
    if (!offer || !monetization.HasPendingOffer() || HasPackToOffer())
        return std::nullopt;
    // A single-item offer that the catalogue also has as a single entry is left out, or the row
    // could show the item twice. Offers of several items skip this comparison.
    if (offer->itemsIDs.size() == 1)
        for (const ShopItem& entry : ShopOffers::FromRemoteConfig().offers)
            if (entry.itemId.size() == 1 && entry.itemId.front() == offer->itemsIDs.front())
                return std::nullopt;
    // No price is filled in, because a tile with an in-app price takes its text from the store
    // product. The isOffer mark makes UnlockItem hide the running offer after the purchase.
    ShopItem entry{.itemName = offer->mainScreen,
                   .itemId = offer->itemsIDs,
                   // The offer's own picture: the window shows the same.
                   .itemPreview = offer->image,
                   .priceType = PriceType::InApp,
                   .inAppId = offer->inApp,
                   .isOffer = true};
    if (!IsShopEntryListed(entry))
        return std::nullopt;
    return entry;
}

int PremiumBenefitPercent(float multiplier, bool isDiscount) {
    // A discount is what is missing from 1, a bonus what exceeds it: a multiplier of 1.5 as a
    // bonus gives 0.5 and then 50. The cast below cuts the fraction off; for 0.8 as a discount the
    // product lies just under 20, and rounding would turn it into 20.
    const float share = isDiscount ? 1.0f - multiplier : multiplier - 1.0f;
    // Kept in single precision: 0.8 gives 19, as the shop has always shown it.
    const volatile float percent = share * 100.0f;
    return static_cast<int>(percent);
}

// ---- ShopItemDisplay ----

void ShopItemDisplay::Describe(Fields& fields) {
    fields.Required("btnPurchase", m_btnPurchase);
    fields.Required("txtName", m_txtName);
    fields.Optional("namePanel", m_namePanel);
    fields.Required("txtPrice", m_txtPrice);
    fields.Required("imgPriceResourceIcon", m_imgPriceResourceIcon);
    fields.Optional("spriteBackground", m_spriteBackground);
    fields.Required("imgBackground", m_imgBackground);
    fields.Optional("imgCard", m_imgCard);
    fields.Optional("goLoadingStatus", m_goLoadingStatus);
    fields.Required("txtDiscountLabel", m_txtDiscountLabel);
    fields.Required("discountPanel", m_discountPanel);
}

void ShopItemDisplay::OnCreate() {
    m_btnPurchase->OnClickEvent.Add(this, &ShopItemDisplay::OnBtnPurchase);
}

void ShopItemDisplay::OnEnable() {
    Store().OnPurchaseFailedEvent.Add(this, &ShopItemDisplay::OnPurchaseFailed);
}

void ShopItemDisplay::OnDisable() {
    // ReleasePicture is skipped here as well, since it reaches for the UI manager and the image
    // cache.
    if (shop::Quitting())
        return;
    Store().OnPurchaseFailedEvent.RemoveAll(this);
    ReleasePicture();
}

ShopItemDisplay& ShopItemDisplay::Bind(const ShopItem& shopItem, const ItemConfig* itemConfig,
                                       std::function<void()> purchaseCompleted) {
    // Must come before the new picture name is stored: it unsubscribes from the old loader and may
    // drop the old picture from the cache by the old name. Tiles come from a pool, so an earlier
    // binding may still be in place.
    ReleasePicture();
    m_shopItem = shopItem;
    if (!shopItem.itemId.empty())
        Object().SetName(shopItem.itemId.front());
    m_itemConfig = itemConfig;
    m_purchaseCompleted = std::move(purchaseCompleted);
    // Lets presses through. Finish clears it, so a tile that has been bought does nothing until it
    // is bound again.
    m_isBound = true;

    m_imgBackground->SetSprite(m_spriteBackground);
    if (m_goLoadingStatus)
        m_goLoadingStatus->SetActive(true);
    m_spriteNameFromCache = shopItem.itemPreview;
    if (!m_spriteNameFromCache.empty()) {
        ImageCache::HandlerLoader& loader = ImageCache::Instance().GetImage(m_spriteNameFromCache);
        // A picture already loaded is shown at once. Otherwise the loader is remembered so that
        // ReleasePicture can unsubscribe, and the loading status stays on until ShowPicture turns
        // it off.
        if (loader.loadedSprite) {
            ShowPicture(*loader.loadedSprite);
        } else {
            m_pictureLoader = &loader;
            // The tile may be bound to another offer by the time the picture comes.
            loader.onLoadedEvent.Add(this, [this, name = m_spriteNameFromCache](const Sprite& sprite) {
                if (name == m_spriteNameFromCache && Object().IsActiveInHierarchy())
                    ShowPicture(sprite);
            });
        }
    } else {
        // Without a picture of its own an item shows its card.
        if (m_itemConfig && m_itemConfig->cardImage)
            ShowCard(*m_itemConfig->cardImage);
        if (m_goLoadingStatus)
            m_goLoadingStatus->SetActive(false);
    }

    if (m_namePanel)
        m_namePanel->SetActive(!shopItem.itemName.empty());
    m_txtName->SetPlainText(shopItem.itemName);
    // A percentage below 1 hides the panel, so an entry with 0 shows none and one with 25 shows
    // "25%".
    m_discountPanel->SetActive(shopItem.discountPercent >= 1);
    if (shopItem.discountPercent >= 1)
        m_txtDiscountLabel->SetPlainText(fmt::format("{}%", shopItem.discountPercent));

    if (shopItem.priceType == PriceType::InApp) {
        m_imgPriceResourceIcon->Object().SetActive(false);
        // The store supplies the whole price text, and the entry's own price is not read for an
        // in-app tile.
        if (const Product* product = Store().FindProduct(shopItem.inAppId)) {
            LogInfo("ShopItemDisplay: {} costs {}", shopItem.inAppId, product->PriceText());
            m_txtPrice->SetPlainText(product->PriceText());
        }
    } else {
        const EResourceType resource =
            shopItem.priceType == PriceType::Gold ? EResourceType::Gold : EResourceType::Ruby;
        m_imgPriceResourceIcon->Object().SetActive(true);
        m_imgPriceResourceIcon->SetSprite(Game::Config().userResourcesConfig->GetResourceIcon(resource, false, false));
        m_txtPrice->SetPlainText(ShopPriceText(shopItem.price));
    }
    return *this;
}

void ShopItemDisplay::ShowPicture(const Sprite& sprite) {
    m_imgBackground->SetSprite(&sprite);
    if (m_goLoadingStatus)
        m_goLoadingStatus->SetActive(false);
}

// With a card image the card gets its own layer and the background keeps its default sprite;
// without one the card takes the background's place. ReleasePicture undoes either.
void ShopItemDisplay::ShowCard(const Sprite& card) {
    if (!m_imgCard) {
        m_imgBackground->SetSprite(&card);
        return;
    }
    m_imgCard->SetSprite(&card);
    m_imgCard->Object().SetActive(true);
}

// The handler is removed and the pointer cleared before the cache may drop the loader, so that the
// tile does not hold on to a loader that is gone. Calling it with no picture bound is harmless, as
// each step tests what it needs.
void ShopItemDisplay::ReleasePicture() {
    if (m_imgCard)
        m_imgCard->Object().SetActive(false);
    if (ImageCache::HandlerLoader* loader = m_pictureLoader)
        loader->onLoadedEvent.RemoveAll(this);
    m_pictureLoader = nullptr;
    if (!m_spriteNameFromCache.empty()) {
        // The picture leaves the cache only when the screen about to open is the main menu. On the
        // way to another screen it stays, and a later Bind can find it loaded.
        const ScreenBase* pending = UI().PendingScreen();
        if (pending && dynamic_cast<const IMainMenuScreen*>(pending))
            ImageCache::Instance().TryRemoveLoaderHandlerOfImageName(m_spriteNameFromCache);
    }
    m_imgBackground->SetSprite(m_spriteBackground);
    m_spriteNameFromCache.clear();
}

// For an in-app price UnlockItem waits until the store calls ProcessPurchase. A gold or ruby price
// goes there directly and is charged on the way. If the store does not know the product, the press
// ends before the wait message is shown.
void ShopItemDisplay::OnBtnPurchase() {
    if (!m_isBound)
        return;
    if (m_shopItem.priceType != PriceType::InApp) {
        UnlockItem();
        return;
    }
    const Product* product = Store().FindProduct(m_shopItem.inAppId);
    if (!product)
        return;
    shop::ShowPleaseWait();
    Store().Purchase(*product, *this, [this](const Product& bought) { return ProcessPurchase(bought); });
}

// The wait message is hidden first because both outcomes end the wait. UnlockItem takes no gold or
// rubies on this path, as TryPayHere lets an in-app price through.
PurchaseProcessingResult ShopItemDisplay::ProcessPurchase(const Product& product) {
    shop::HideMessage();
    // Another buyer's product stays owed to that buyer.
    if (product.id != m_shopItem.inAppId)
        return PurchaseProcessingResult::Pending;
    UnlockItem();
    return PurchaseProcessingResult::Complete;
}

// A purchase that is still pending is not reported as failed, so the message already on screen is
// left alone.
void ShopItemDisplay::OnPurchaseFailed(const std::string&, PurchaseFailureReason reason) {
    if (reason != PurchaseFailureReason::ExistingPurchasePending)
        shop::ShowPurchaseFailed(reason);
}

// True means the grant may go ahead: the price was taken here, or it is an in-app price and there
// is nothing to take. False means that the shortfall screen has been opened and nothing was
// deducted, so the caller must stop without granting.
bool ShopItemDisplay::TryPayHere() {
    if (m_shopItem.priceType == PriceType::InApp)
        return true;
    if (!ItemsAccrualController::CheckShopPriceForPurchase(m_shopItem)) {
        ShowNotEnough(m_shopItem.priceType);
        return false;
    }
    ItemsAccrualController::TryWriteOffTheCostOfShop(m_shopItem);
    return true;
}

// Takes one of four ways: a single currency is credited, an offer or in-app item is granted and
// shown, another single item opens its own screen, and a bundle is granted as a whole. Each way
// that grants something pays first through TryPayHere and ends in Finish.
void ShopItemDisplay::UnlockItem() {
    if (!m_isBound || m_shopItem.itemId.empty())
        return;
    if (m_shopItem.itemId.size() == 1) {
        const std::string id = m_shopItem.itemId.front();
        if (IsCurrencyId(id)) {
            // Payment comes before the credit, so a shortfall adds nothing. The id goes into
            // LaunchOffersCompleted here and into OffersPurchased below; either is enough for
            // IsShopEntryListed to leave the entry out.
            if (!TryPayHere())
                return;
            CreditCurrencyId(id);
            AppendId(Profile().LaunchOffersCompleted, id);
        } else if (m_shopItem.isOffer || m_shopItem.priceType == PriceType::InApp) {
            // Paid here, or paid for in the store: granted and shown at once.
            if (!m_itemConfig || !TryPayHere())
                return;
            UnlockOffer();
        } else {
            // The item screen previews it, takes the price and records it once it is bought.
            if (!m_itemConfig)
                return;
            // Read before Show, while the shop is still the active screen, so that the item screen
            // can return to it. The tile stays bound and visible, as nothing has been bought yet.
            ScreenBase* opener = UI().ActiveScreen.Value().Get();
            UI().Show<ShopGetScreen>(/*instantly=*/true).Bind(opener, *m_itemConfig, m_shopItem);
            return;
        }
        // Reached by a credited currency and a granted item, not by one sent to the item screen,
        // which records its own purchase. The id is stored before Finish tells the group to look
        // at its row.
        AppendId(Profile().OffersPurchased, id);
        if (m_shopItem.isOffer)
            Game::CoreHandle().MonetizationManager().HideActiveOffer();
        Finish();
        return;
    }
    // A bundle's ids go into neither profile list here. Whether it is listed again is up to
    // IsBundleAvailableForPurchase.
    if (!TryPayHere())
        return;
    GrantAll(m_shopItem);
    Finish();
    UI().Show<ICharacterScreen>(/*instantly=*/true);
}

// Needs a non-null m_itemConfig; UnlockItem tests that, and takes the price, before calling.
void ShopItemDisplay::UnlockOffer() {
    ItemsAccrualController::OnPurchaseItem(m_itemConfig);
    UI().Show<IRewardWindow>(/*instantly=*/true).OnShowPurchasedItem(*m_itemConfig);
    if (m_itemConfig->entityCategory == EEntityCategory::Character)
        Game::CoreHandle().AudioManager().PlaySound(Audio::Sounds::UnlockCharacter);
}

void ShopItemDisplay::Finish() {
    // The order matters: the tile is deactivated before the callback, because CheckIfShopIsEmpty
    // counts active tiles and would otherwise still find this one. The callback is moved out of
    // the member first, so it runs once per binding even if it leads back here.
    m_isBound = false;
    Object().SetActive(false);
    if (auto completed = std::exchange(m_purchaseCompleted, {}))
        completed();
}

// ---- OfferShopItemDisplay ----

void OfferShopItemDisplay::Describe(Fields& fields) {
    fields.Required("btnBuy", m_btnBuy);
    fields.Optional("uiTimer", m_uiTimer);
    fields.Required("txtPriceText", m_txtPriceText);
    fields.Required("selfOfferID", m_selfOfferID);
}

void OfferShopItemDisplay::OnCreate() {
    m_btnBuy->OnClickEvent.Add(this, &OfferShopItemDisplay::OnBtnBuy);
}

void OfferShopItemDisplay::OnEnable() {
    Game::CoreHandle().OffersSystem().OnOfferBuyed.Add(this, &OfferShopItemDisplay::UpdateView);
    UpdateView();
}

void OfferShopItemDisplay::OnDisable() {
    if (!shop::Quitting())
        Game::CoreHandle().OffersSystem().OnOfferBuyed.RemoveAll(this);
}

// The pack id selects both the store product and the timer. It runs on each enable and after a
// pack is bought; if the store does not have the product, the price label keeps its text.
void OfferShopItemDisplay::UpdateView() {
    OffersSystem& offers = Game::CoreHandle().OffersSystem();
    if (m_selfOfferID == OfferID::NewbiePack) {
        m_inAppId = IStore::k_purchaseIdNewbiePack;
        if (m_uiTimer)
            m_uiTimer->SetTimer(&offers.NewbiePackOfferTimer());
    } else if (m_selfOfferID == OfferID::StarterPack) {
        m_inAppId = IStore::k_purchaseIdStarterPack;
        if (m_uiTimer)
            m_uiTimer->SetTimer(&offers.StarterPackOfferTimer());
    }
    if (const Product* product = Store().FindProduct(m_inAppId))
        m_txtPriceText->SetPlainText(product->PriceText());
}

// Starts no purchase itself; it opens the window of the pack.
void OfferShopItemDisplay::OnBtnBuy() {
    if (m_selfOfferID == OfferID::NewbiePack)
        UI().Show<INewbiePackOfferWindow>(/*instantly=*/true);
    else if (m_selfOfferID == OfferID::StarterPack)
        UI().Show<IStarterPackOfferWindow>(/*instantly=*/true);
}

// ---- ShopOffersGroupView ----

void ShopOffersGroupView::Describe(Fields& fields) {
    fields.Required("pool", m_pool);
    fields.Required("goEmptyOffersView", m_goEmptyOffersView);
    fields.Optional("offerStarterPackDisplay", m_offerStarterPackDisplay);
    fields.Optional("offerNewbiePackDisplay", m_offerNewbiePackDisplay);
}

void ShopOffersGroupView::OnEnable() {
    // The row is taken as empty until a tile is obtained, and each tile that is placed turns the
    // notice off.
    m_goEmptyOffersView->SetActive(true);
    for (const ShopItem& entry : ShopOffers::FromRemoteConfig().offers) {
        if (!IsShopEntryListed(entry))
            continue;
        if (ShopItemDisplay* tile = m_pool->Get<ShopItemDisplay>()) {
            m_goEmptyOffersView->SetActive(false);
            tile->Bind(entry, ShopEntryItem(entry), [this] { CheckIfShopIsEmpty(); });
        }
    }
    // Runs after the catalogue tiles so that it can move its own to the front, and UpdateUI then
    // sends the packs to the end. The row reads: running offer, catalogue entries, starter pack,
    // newbie pack.
    AddActiveOfferTile();
    Game::CoreHandle().OffersSystem().OnOfferBuyed.Add(this, &ShopOffersGroupView::UpdateUI);
    UpdateUI();
}

void ShopOffersGroupView::AddActiveOfferTile() {
    const std::optional<ShopItem> entry = ActiveOfferEntry();
    ShopItemDisplay* tile = entry ? m_pool->Get<ShopItemDisplay>() : nullptr;
    if (!tile)
        return;
    m_goEmptyOffersView->SetActive(false);
    // The running offer leads the row.
    tile->Object().SetSiblingIndex(0);
    // An entry was returned above, so there is an active offer to read. Its id is copied now
    // because UnlockItem hides the offer before Finish runs the callback, when the active offer
    // may no longer be this one.
    const std::string offerId = Game::CoreHandle().MonetizationManager().GetActiveOffer()->offerId;
    tile->Bind(*entry, ShopEntryItem(*entry), [this, offerId] {
        // Bought here, the offer is done with as if bought in its window: it is neither listed nor chosen again.
        AppendId(Profile().LaunchOffersCompleted, offerId);
        IMonetizationManager& monetization = Game::CoreHandle().MonetizationManager();
        monetization.HideActiveOffer();
        monetization.CheckNextOffer();
        CheckIfShopIsEmpty();
    });
}

void ShopOffersGroupView::OnDisable() {
    if (shop::Quitting())
        return;
    // All tiles go back to the pool, and the next OnEnable builds the row anew, which leaves out
    // what was bought on the item screen meanwhile.
    m_pool->ReleaseAll();
    Game::CoreHandle().OffersSystem().OnOfferBuyed.RemoveAll(this);
}

// Can turn the empty notice off but not on. Showing it is left to OnEnable, which does so before
// the tiles are added, and to CheckIfShopIsEmpty.
void ShopOffersGroupView::UpdateUI() {
    OffersSystem& offers = Game::CoreHandle().OffersSystem();
    // The packs follow the offers of the day in the row.
    if (m_offerStarterPackDisplay) {
        m_offerStarterPackDisplay->SetActive(offers.CanShowStarterPackOffer());
        m_offerStarterPackDisplay->SetAsLastSibling();
    }
    if (m_offerNewbiePackDisplay) {
        m_offerNewbiePackDisplay->SetActive(offers.CanShowNewbiePackOffer());
        m_offerNewbiePackDisplay->SetAsLastSibling();
    }
    if (HasPackToOffer())
        m_goEmptyOffersView->SetActive(false);
}

void ShopOffersGroupView::CheckIfShopIsEmpty() {
    // Empty is what the player sees: no offer tile and no pack left in the row.
    bool anyTile = HasPackToOffer();
    // Looks at the pool's children for active tiles, so released or bought ones do not count. If
    // the pool has no root, the packs alone decide.
    if (Transform* root = m_pool->Root())
        for (const GameObject* child : root->Children())
            if (child->IsActiveSelf() && child->Find<ShopItemDisplay>())
                anyTile = true;
    m_goEmptyOffersView->SetActive(!anyTile);
}

// ---- ShopPremiumGroupView ----

void ShopPremiumGroupView::Describe(Fields& fields) {
    fields.Required("goActiveState", m_goActiveState);
    fields.Required("goNoActiveState", m_goNoActiveState);
    fields.Required("goPremiumView", m_goPremiumView);
    fields.Required("goStoreIsNotInitialized", m_goStoreIsNotInitialized);
    fields.Required("btnActivate", m_btnActivate);
    fields.Optional("btnRestorePurchase", m_btnRestorePurchase);
    fields.Optional("btnTermsOfUse", m_btnTermsOfUse);
    fields.Optional("btnPrivacyPolicy", m_btnPrivacyPolicy);
    fields.Required("txtPremTariff", m_txtPremTariff);
    fields.Required("txtXpMult", m_txtXpMult);
    fields.Required("txtQuestRewardMult", m_txtQuestRewardMult);
    fields.Required("txtOutfitDicsount", m_txtOutfitDicsount);
    fields.Optional("lcLegalRequirment", m_lcLegalRequirment);
}

void ShopPremiumGroupView::OnCreate() {
    // Kept hidden until InitView, which runs once the store is ready to be asked.
    if (m_btnRestorePurchase) {
        m_btnRestorePurchase->Object().SetActive(false);
        m_btnRestorePurchase->OnClickEvent.Add(this, &ShopPremiumGroupView::OnBtnRestorePurchase);
    }
    if (m_lcLegalRequirment)
        m_lcLegalRequirment->SetKey("legal_requirment_google");
    m_btnActivate->OnClickEvent.Add(this, &ShopPremiumGroupView::OnBtnActivate);
    if (m_btnTermsOfUse)
        m_btnTermsOfUse->OnClickEvent.Add(this, [] { Service<Desktop>().OpenLink(Game::Config().termsOfUseUrl); });
    if (m_btnPrivacyPolicy)
        m_btnPrivacyPolicy->OnClickEvent.Add(this,
                                             [] { Service<Desktop>().OpenLink(Game::Config().privacyPolicyUrl); });
}

void ShopPremiumGroupView::OnEnable() {
    // The event reports later changes, so the state at opening is applied by the direct call that
    // follows.
    WhileEnabled(Profile().PremiumPurchased.OnChangedEvent, [this](const bool&) { ApplyPremiumState(); });
    ApplyPremiumState();
    Store().OnPurchaseRestoredEvent.Add(this, &ShopPremiumGroupView::OnPurchaseRestored);
    Store().OnPurchaseFailedEvent.Add(this, &ShopPremiumGroupView::OnPurchaseFailed);
    // A product found on an earlier enable means that the view is already filled. If the store had
    // none, the pointer is still null and the steps below are tried again.
    if (m_premiumProduct)
        return;
    m_goStoreIsNotInitialized->SetActive(true);
    m_goPremiumView->SetActive(false);
    // The store may become ready while the panel is open; the handler then fills the view. Its
    // null test keeps a repeated event from filling it again once the product is known.
    if (Store().IsInitialized.Value())
        InitView();
    else
        Store().IsInitialized.OnChangedEvent.Add(this, [this](const bool& ready) {
            if (ready && !m_premiumProduct)
                InitView();
        });
}

void ShopPremiumGroupView::OnDisable() {
    if (shop::Quitting())
        return;
    Store().OnPurchaseRestoredEvent.RemoveAll(this);
    Store().OnPurchaseFailedEvent.RemoveAll(this);
    Store().IsInitialized.OnChangedEvent.RemoveAll(this);
}

void ShopPremiumGroupView::ApplyPremiumState() {
    const bool premium = Profile().PremiumPurchased.Value();
    m_goActiveState->SetActive(premium);
    m_goNoActiveState->SetActive(!premium);
}

void ShopPremiumGroupView::InitView() {
    // May be null although the store is ready. The tariff text then gets an empty price, the
    // benefits are still shown, and the activate button is disabled below.
    m_premiumProduct = Store().FindProduct(IStore::k_purchaseIdPremium);
    m_txtPremTariff->SetPlainText(
        Translate("prem_tariff", m_premiumProduct ? m_premiumProduct->PriceText() : std::string()));
    ApplyPremiumState();
    m_goPremiumView->SetActive(true);
    m_goStoreIsNotInitialized->SetActive(false);
    // A player who bought premium elsewhere gets it back here, once the store can answer.
    if (m_btnRestorePurchase)
        m_btnRestorePurchase->Object().SetActive(!m_purchasesRestored);
    const RemoteConfigData& remote = meta::Remote();
    m_txtOutfitDicsount->SetPlainText(
        Translate("x_outfit_discount", PremiumBenefitPercent(remote.premMultOutfitPrice, true)));
    m_txtXpMult->SetPlainText(Translate("x_xp_gain", PremiumBenefitPercent(remote.premMultXp, false)));
    m_txtQuestRewardMult->SetPlainText(
        Translate("x_quest_reward", PremiumBenefitPercent(remote.premMultQuestReward, false)));
    // A store without the subscription cannot sell it.
    m_btnActivate->SetInteractable(m_premiumProduct != nullptr);
}

void ShopPremiumGroupView::OnBtnActivate() {
    // One purchase at a time: m_isBuying is set before the store is called, and cleared when the
    // store delivers a product or reports a failure other than a pending purchase.
    if (!m_premiumProduct || m_isBuying)
        return;
    shop::ShowPleaseWait();
    m_isBuying = true;
    m_btnActivate->SetInteractable(false);
    Store().Purchase(*m_premiumProduct, *this, [this](const Product& bought) { return ProcessPurchase(bought); });
}

// The button is released before the id is compared, so that a product meant for another buyer does
// not leave it locked. The switch to the active state is not made here; it follows
// PremiumPurchased through the subscription in OnEnable.
PurchaseProcessingResult ShopPremiumGroupView::ProcessPurchase(const Product& product) {
    m_isBuying = false;
    m_btnActivate->SetInteractable(true);
    shop::HideMessage();
    if (product.id != IStore::k_purchaseIdPremium)
        return PurchaseProcessingResult::Pending;
    LogInfo("ShopPremiumGroupView:ProcessPurchase: Successfully purchased {}", product.id);
    Game::CoreHandle().AudioManager().PlaySound(Audio::Sounds::BannerSubs);
    OnCaseToClosePremuimWindowEvent();
    return PurchaseProcessingResult::Complete;
}

// A pending purchase returns early and keeps the busy flag and the locked button. For other
// reasons the button comes back only if there is a product to sell.
void ShopPremiumGroupView::OnPurchaseFailed(const std::string&, PurchaseFailureReason reason) {
    if (reason == PurchaseFailureReason::ExistingPurchasePending)
        return;
    m_isBuying = false;
    m_btnActivate->SetInteractable(m_premiumProduct != nullptr);
    shop::ShowPurchaseFailed(reason);
}

void ShopPremiumGroupView::OnBtnRestorePurchase() {
    shop::ShowPleaseWait();
    Store().RestorePurchases();
}

void ShopPremiumGroupView::OnPurchaseRestored(bool restored) {
    // Once true it stays true, so a later failed attempt does not make InitView offer the button
    // again.
    m_purchasesRestored = m_purchasesRestored || restored;
    if (restored && m_btnRestorePurchase)
        m_btnRestorePurchase->Object().SetActive(false);
    shop::ShowTimedMessage(restored ? "purchases_restored" : "purchases_not_restored", 3);
    // Tests the profile and not the result of the restore, so a player who has premium gets the
    // close event in either case.
    if (Profile().PremiumPurchased.Value())
        OnCaseToClosePremuimWindowEvent();
}

} // namespace game
