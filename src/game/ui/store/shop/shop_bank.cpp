/*
 * Sells currency packs for real money and credits what they pay. Once the store is ready, the
 * group binds one pooled tile to each pack the store knows. A press locks the tile's button and
 * passes the group a callback that unlocks it; the group holds that callback and the tile while
 * the store works. The purchase then ends in ProcessPurchase or OnPurchaseFailed, and
 * CompletePending releases the button. The same release runs when the panel is disabled, so
 * crediting must not depend on the tile.
 */
#include "game/ui/store/shop/shop_bank.h"

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "game/app/audio/audio_components.h"
#include "game/backend/api/analytics.h"
#include "game/backend/api/backend_provider.h"
#include "game/core/extensions/extension_string.h"
#include "game/core/pools/game_object_pool.h"
#include "game/meta/api/resource_looks.h"
#include "game/meta/api/user_resources_controller.h"
#include "game/ui/framework/widgets/icon_mover.h"
#include "game/ui/store/shop/shop_messages.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

IStore& Store() {
    return Game::CoreHandle().Store();
}

// Only the first payout counts; a product without payouts gives 0.
int PayoutQuantity(const Product& product) {
    return product.payouts.empty() ? 0 : static_cast<int>(product.payouts.front().quantity);
}

} // namespace

// Shares PayoutQuantity with the tile's label, so the amount shown and the amount credited agree.
// A first payout of 500 "ruby" with a bonus of 50 gives Ruby and 550; with no payout at all the
// result is Gold and the bonus alone.
BankPayout BankPayoutOf(const Product& product, int bonus) {
    const std::string_view subtype = product.payouts.empty() ? std::string_view() : product.payouts.front().subtype;
    const EResourceType resource = subtype == "ruby" ? EResourceType::Ruby
                                   : subtype == "xp" ? EResourceType::XP
                                                     : EResourceType::Gold;
    return {resource, bonus + PayoutQuantity(product)};
}

// ---- ShopCurrencyView ----

void ShopCurrencyView::Describe(Fields& fields) {
    fields.Optional("rubyBgSprite", m_rubyBgSprite);
    fields.Optional("goldBgSprite", m_goldBgSprite);
    fields.Required("imgBg", m_imgBg);
    fields.Required("btn", m_btn);
    fields.Optional("btnSound", m_btnSound);
    fields.Required("txtPrice", m_txtPrice);
    fields.Required("txtAmount", m_txtAmount);
    fields.Required("rtAnimPoint", m_rtAnimPoint);
    fields.Required("productIcons", m_productIcons);
}

void ShopCurrencyView::OnCreate() {
    // Wired once, however often the tile is bound.
    m_btn->OnClickEvent.Add(this, &ShopCurrencyView::OnClickPurchase);
}

// Keeps pointers to the product and its additional data, not copies, so both must outlive the tile
// or its next binding. Binding again replaces the earlier callback and repaints the tile.
ShopCurrencyView& ShopCurrencyView::Bind(const Product& product, const ProductAdditionalData& productAdditionalData,
                                         bool isGold, PurchaseCallback onPurchaseCallback) {
    m_product = &product;
    Object().SetName(productAdditionalData.keyProductTitle);
    m_productAdditionalData = &productAdditionalData;
    m_onPurchaseCallback = std::move(onPurchaseCallback);
    const int amount = productAdditionalData.bonus + PayoutQuantity(product);
    m_txtPrice->SetPlainText(product.PriceText());
    m_txtAmount->SetText(std::string(isGold ? "<sprite name=gold> " : "<sprite name=ruby> ") +
                         ExtensionString::ToMoneyString(amount));
    if (m_btnSound)
        m_btnSound->SetSoundName(isGold ? "buy_gold" : "buy_ruby");
    m_imgBg->SetSprite(isGold ? m_goldBgSprite : m_rubyBgSprite);
    // The icon type serves as an index into the icons: type 2 shows the third and hides the
    // others. A type beyond the list hides them all.
    const auto icon = static_cast<std::size_t>(productAdditionalData.iconType);
    for (std::size_t i = 0; i < m_productIcons.size(); ++i)
        if (m_productIcons[i])
            m_productIcons[i]->SetActive(i == icon);
    return *this;
}

Transform& ShopCurrencyView::StartAnimPointOfCurrency() const {
    return m_rtAnimPoint->Object();
}

// Does nothing on a tile without a callback, so its button is not locked with nobody to release
// it.
void ShopCurrencyView::OnClickPurchase() {
    if (!m_onPurchaseCallback)
        return;
    // Locked before the callback runs, because the group may complete the purchase at once, and
    // locking afterwards would leave the button dead.
    m_btn->SetInteractable(false);
    // The release captures the button's reference rather than the tile, and checks it, since the
    // answer may come after the button is gone.
    m_onPurchaseCallback(*this, [button = m_btn] {
        if (button)
            button->SetInteractable(true);
    });
}

// ---- ShopCurrencyGroupView ----

void ShopCurrencyGroupView::Describe(Fields& fields) {
    fields.Required("pool", m_pool);
    fields.Required("goStoreIsNotInitialized", m_goStoreIsNotInitialized);
    fields.Optional("iconMover", m_iconMover);
    fields.Optional("goldIconEndPos", m_goldIconEndPos);
    fields.Optional("rubyIconEndPos", m_rubyIconEndPos);
    fields.Optional("goldGroup", m_goldGroup);
}

void ShopCurrencyGroupView::OnEnable() {
    // Subscribed ahead of the early return: the tiles are built once, but failures must be heard
    // on later enables too.
    WhileEnabled(Store().OnPurchaseFailedEvent, &ShopCurrencyGroupView::OnPurchaseFailed);
    if (m_viewsInitialized)
        return;
    const bool initialized = Store().IsInitialized.Value();
    m_goStoreIsNotInitialized->SetActive(!initialized);
    if (initialized)
        InitViews();
    else
        WhileEnabled(Store().IsInitialized.OnChangedEvent, [this](const bool& ready) {
            // The flag is checked again so that a repeated ready signal cannot fill the panel with
            // a second set of tiles.
            if (ready && !m_viewsInitialized)
                InitViews();
        });
}

void ShopCurrencyGroupView::OnDisable() {
    if (shop::Quitting())
        return;
    // A button left waiting would stay dead: give it back before the tile is forgotten.
    CompletePending();
}

void ShopCurrencyGroupView::InitViews() {
    m_viewsInitialized = true;
    m_goStoreIsNotInitialized->SetActive(false);
    const StoreProductsConfig& bank = *Game::Config().storeProductsConfig;
    for (const ProductAdditionalData& pack : m_goldGroup ? bank.goldBankProducts : bank.rubyBankProducts) {
        // A pack that the store doesn't know has no price to show, so it gets no tile.
        const Product* product = Store().FindProduct(pack.productId);
        if (!product)
            continue;
        if (ShopCurrencyView* view = m_pool->Get<ShopCurrencyView>()) {
            view->Bind(*product, pack, m_goldGroup, [this](ShopCurrencyView& clicked, std::function<void()> done) {
                HandlePurchase(clicked, std::move(done));
            });
            m_views.emplace_back(view);
        }
    }
}

// Takes over as the one pending purchase. A tile without a product is released at once, before any
// waiting message appears.
void ShopCurrencyGroupView::HandlePurchase(ShopCurrencyView& view, std::function<void()> onCompleted) {
    const Product* product = view.StoreProduct();
    if (!product) {
        if (onCompleted)
            onCompleted();
        return;
    }
    // Releases the previous button first; overwriting its callback below would leave that button
    // locked for good.
    CompletePending();
    shop::ShowPleaseWait();
    // Both are stored before the store is asked, so that an answer arriving during the call
    // already finds them.
    m_clickedCurrencyView = &view;
    m_onPurchaseCompletedEvent = std::move(onCompleted);
    Store().Purchase(*product, *this, [this](const Product& bought) { return ProcessPurchase(bought); });
}

// Credits first and then tidies up: the resource, the analytics, the flying icons, the button and
// the waiting message. Complete is returned only after the resource has been added.
PurchaseProcessingResult ShopCurrencyGroupView::ProcessPurchase(const Product& product) {
    LogInfo("ShopCurrencyGroupView:ProcessPurchase: Successfully purchased {}", product.id);
    // The pack is found by the product, not by the tile, which a hidden panel has forgotten.
    const StoreProductsConfig& bank = *Game::Config().storeProductsConfig;
    // The search runs on after a match, so if an id stood in both lists the ruby pack, searched
    // last, would be used.
    const ProductAdditionalData* pack = nullptr;
    for (const auto* list : {&bank.goldBankProducts, &bank.rubyBankProducts})
        for (const ProductAdditionalData& each : *list)
            if (each.productId == product.id)
                pack = &each;
    if (!pack) {
        // Not a pack of the bank: the store keeps it for its own buyer.
        return PurchaseProcessingResult::Pending;
    }
    const BankPayout payout = BankPayoutOf(product, pack->bonus);
    Game::CoreHandle().Session().ResourcesController.AddResource(payout.resource, payout.amount, "Shop");
    Analytics& analytics = Game::CoreHandle().BackendProvider().Analytics();
    // Only gold and ruby have an event here; XP is credited without one.
    if (payout.resource == EResourceType::Gold)
        analytics.SendEventGoldBuy(payout.amount);
    else if (payout.resource == EResourceType::Ruby)
        analytics.SendEventRubyBuy(payout.amount);
    // Read before CompletePending clears it. With no tile remembered, or one hidden by now, the
    // icons are skipped and the credit stands.
    ShopCurrencyView* view = m_clickedCurrencyView;
    if (view && m_iconMover && view->Object().IsActiveInHierarchy()) {
        const Ref<Transform>& end = payout.resource == EResourceType::Gold ? m_goldIconEndPos : m_rubyIconEndPos;
        if (end)
            m_iconMover->ShowAndMoveResourceIcons(
                view->StartAnimPointOfCurrency(), *end,
                Game::Config().userResourcesConfig->GetResourceIcon(payout.resource, false, false), payout.amount, 0,
                true);
    }
    CompletePending();
    shop::HideMessage();
    return PurchaseProcessingResult::Complete;
}

// Any reason other than an already pending purchase ends the wait: the button comes back and the
// reason is shown.
void ShopCurrencyGroupView::OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
    // A second press refused while the first one's dialog is open leaves that one waiting.
    if (reason == PurchaseFailureReason::ExistingPurchasePending)
        return;
    (void)productId;
    CompletePending();
    shop::ShowPurchaseFailed(reason);
}

// Safe to call with nothing pending. The callback is moved out and the member emptied before it
// runs, so it runs once even if it leads back here.
void ShopCurrencyGroupView::CompletePending() {
    m_clickedCurrencyView = nullptr;
    if (auto completed = std::exchange(m_onPurchaseCompletedEvent, {}))
        completed();
}

} // namespace game
