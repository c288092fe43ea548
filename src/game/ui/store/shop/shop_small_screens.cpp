/*
 * Runs three small shop screens: a notice that a currency is short, a pop-up that sells the
 * removal of advertisements, and a screen that lends a character for a rewarded advertisement.
 * Each binds its widgets in Describe and hooks its buttons in OnCreate. The notice leads back or
 * on to the shop with the callback it was bound with. The pop-up polls the store for a price, and
 * a purchase comes back through ProcessPurchase. The lending screen goes from offer to
 * advertisement to LendCharacter, which swaps the panels and loads the model in a sequence that
 * OnDisable stops.
 */
#include "game/ui/store/shop/shop_small_screens.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/audio_names.h"
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/backend/api/analytics.h"
#include "game/backend/api/backend_provider.h"
#include "game/data/api/character_config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/ads_module.h"
#include "game/meta/api/character_gacha.h"
#include "game/meta/api/friends_system.h"
#include "game/meta/api/image_cache.h"
#include "game/meta/api/monetization_manager.h"
#include "game/meta/api/resource_looks.h"
#include "game/meta/shortcuts.h"
#include "game/ui/framework/api/drag_rotation.h"
#include "game/ui/framework/api/entity_preview.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/api/ui_manager_config.h"
#include "game/ui/store/shop/shop_get_screen.h"
#include "game/ui/store/shop/shop_messages.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

// With the interval below, the price is tried again 0.5, 1.0 and 1.5 seconds after opening, and
// then no more until the window is next enabled.
constexpr int k_storeChecks = 3;
constexpr double k_storeCheckSeconds = 0.5;
constexpr double k_closeDelaySeconds = 3;

// Null when the game runs without an ads module, so callers test the result before using it.
IRewarded* Rewarded() {
    return Game::CoreHandle().Has<IAdsModule>() ? &Game::CoreHandle().Ads().Rewarded() : nullptr;
}

// Either label may be null: the shadows are optional fields, and a layout without one still gets
// its main text.
void SetTexts(const Ref<Label>& text, const Ref<Label>& shadow, const std::string& value) {
    if (text)
        text->SetPlainText(value);
    if (shadow)
        shadow->SetPlainText(value);
}

} // namespace

// ---- NotEnoughCurrencyScreen ----

void NotEnoughCurrencyScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnBackNotEnoughCurrency", m_btnBackNotEnoughCurrency);
    fields.Required("btnBank", m_btnBank);
    fields.Required("screenText", m_screenText);
}

void NotEnoughCurrencyScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnBackNotEnoughCurrency->OnClickEvent.Add(this, &NotEnoughCurrencyScreen::OnBtnBack);
    m_btnBank->OnClickEvent.Add(this, &NotEnoughCurrencyScreen::OnBtnBank);
}

// A group other than Ruby or Gold leaves the text as it was, but is still remembered for the bank
// button.
void NotEnoughCurrencyScreen::Bind(std::function<void()> onCustomBackCallback, ShopGroup shopGroup) {
    m_onCustomBackCallback = std::move(onCustomBackCallback);
    m_onBackShopGroup = shopGroup;
    if (shopGroup == ShopGroup::Ruby)
        m_screenText->SetPlainText(Translate("not_enough_money_ruby"));
    else if (shopGroup == ShopGroup::Gold)
        m_screenText->SetPlainText(Translate("not_enough_money_gold"));
}

// The bound callback takes precedence over the ordinary back screen. The base version of
// GetBackScreenData is named explicitly because the override here returns nothing while a window
// is open. With neither a callback nor a back screen, the click does nothing.
void NotEnoughCurrencyScreen::OnBtnBack() {
    if (m_onCustomBackCallback)
        m_onCustomBackCallback();
    else if (ScreenBase* back = ScreenBase::GetBackScreenData().backScreen)
        back->Show(/*instantly=*/true);
}

void NotEnoughCurrencyScreen::OnBtnBank() {
    // The callback is passed on without being moved, so this screen's own back button still has it
    // afterwards.
    UI().Show<IShopScreen>(/*instantly=*/true).Bind(m_onBackShopGroup, m_onCustomBackCallback);
}

// Not a plain query: with a callback bound, the call itself performs the navigation and returns
// empty data. Call it only when the user is really going back.
BackScreenData NotEnoughCurrencyScreen::GetBackScreenData() {
    // Tested first, so that a back request made while a window is open does not run the callback.
    if (!UI().OpenedWindows().empty())
        return {};
    if (m_onCustomBackCallback) {
        m_onCustomBackCallback();
        return {};
    }
    return ScreenBase::GetBackScreenData();
}

void NotEnoughCurrencyScreen::OnEnable() {
    ScreenBase::OnEnable();
    UI().EnableCharacterPreview(false);
}

void NotEnoughCurrencyScreen::OnHide() {
    ScreenBase::OnHide();
    // Tied to hiding rather than to the back button, so a hide by another route plays it too.
    Game::CoreHandle().AudioManager().PlaySound(Audio::Sounds::BackHome);
}

// ---- NoAdsScreen ----

void NoAdsScreen::Describe(Fields& fields) {
    WindowBase::Describe(fields);
    fields.Required("offerBackground", m_offerBackground);
    fields.Required("btnClose", m_btnClose);
    fields.Required("btnRemoveAds", m_btnRemoveAds);
    fields.Required("txtOfferPrice", m_txtOfferPrice);
    fields.Optional("txtOfferPriceShadow", m_txtOfferPriceShadow);
}

void NoAdsScreen::OnCreate() {
    WindowBase::OnCreate();
    m_btnClose->OnClickEvent.Add(this, [] { UI().Hide<NoAdsScreen>(/*instantly=*/true); });
    m_btnRemoveAds->OnClickEvent.Add(this, &NoAdsScreen::OnBtnRemoveAds);
}

// The image gets a pointer to the caller's sprite, which OnDisable takes away again. The image
// name is kept so that OnDisable can drop its loader handler from the cache.
void NoAdsScreen::Bind(const Sprite& background, bool isOffer) {
    m_spriteNameBackgroundFromCache = Game::Config().imageCacheConfig->noAdsBackgroundImageName;
    m_offerBackground->SetSprite(&background);
    m_offerBackground->Object().SetActive(true);
    if (isOffer)
        Start(ShowCloseLater());
}

// An offer cannot be closed by its button for the first three seconds; a window opened otherwise
// has the button at once.
Sequence NoAdsScreen::ShowCloseLater() {
    m_btnClose->Object().SetActive(false);
    co_await Seconds(k_closeDelaySeconds);
    m_btnClose->Object().SetActive(true);
}

void NoAdsScreen::OnEnable() {
    WindowBase::OnEnable();
    WhileEnabled(Game::CoreHandle().Store().OnPurchaseFailedEvent, &NoAdsScreen::OnPurchaseFailed);
    Game::CoreHandle().BackendProvider().Analytics().SendEventNoAdsShown();
    // Polling starts only if the store is not initialized yet; otherwise the price is settled
    // here, without a wait.
    if (!TryShowPrice())
        Start(ShowPriceWhenReady());
}

void NoAdsScreen::OnDisable() {
    WindowBase::OnDisable();
    // While quitting, the image cache and the widgets are left untouched.
    if (shop::Quitting())
        return;
    if (!m_spriteNameBackgroundFromCache.empty())
        ImageCache::Instance().TryRemoveLoaderHandlerOfImageName(m_spriteNameBackgroundFromCache);
    m_offerBackground->SetSprite(nullptr);
    m_offerBackground->Object().SetActive(false);
    // A hide during the three-second wait finds the button off. Without this, the next showing
    // that is not an offer would open with no close button.
    m_btnClose->Object().SetActive(true);
}

// Waits before each try, since OnEnable has just made one.
Sequence NoAdsScreen::ShowPriceWhenReady() {
    for (int wait = 0; wait < k_storeChecks; ++wait) {
        co_await Seconds(k_storeCheckSeconds);
        if (TryShowPrice())
            co_return;
    }
}

// Tells whether the store is initialized, not whether a price was shown. An initialized store
// without the product also returns true: the label keeps its text and polling ends, as more
// waiting is not expected to help.
bool NoAdsScreen::TryShowPrice() {
    IStore& store = Game::CoreHandle().Store();
    if (!store.IsInitialized.Value())
        return false;
    if (const Product* product = store.FindProduct(IStore::k_purchaseIdNoAds))
        SetTexts(m_txtOfferPrice, m_txtOfferPriceShadow, product->PriceText());
    return true;
}

void NoAdsScreen::OnBtnRemoveAds() {
    IStore& store = Game::CoreHandle().Store();
    const Product* product = store.FindProduct(IStore::k_purchaseIdNoAds);
    // Checked before the wait message goes up, so a missing product leaves no message on the
    // screen.
    if (!product)
        return;
    shop::ShowPleaseWait();
    store.Purchase(*product, *this, [this](const Product& bought) { return ProcessPurchase(bought); });
}

// Another product's id is answered with Pending and grants nothing. For the right one, the grant
// comes before Complete is returned, so the store does not hear that the purchase is finished
// before it has taken effect.
PurchaseProcessingResult NoAdsScreen::ProcessPurchase(const Product& product) {
    shop::HideMessage();
    if (product.id != IStore::k_purchaseIdNoAds)
        return PurchaseProcessingResult::Pending;
    Game::CoreHandle().MonetizationManager().ConfirmNoAdsPurchase();
    Game::CoreHandle().BackendProvider().Analytics().SendEventNoAdsPurchased();
    UI().Hide<NoAdsScreen>(/*instantly=*/false);
    return PurchaseProcessingResult::Complete;
}

void NoAdsScreen::OnPurchaseFailed(const std::string&, PurchaseFailureReason reason) {
    // A purchase that is already pending gets no failure message.
    if (reason != PurchaseFailureReason::ExistingPurchasePending)
        shop::ShowPurchaseFailed(reason);
}

// ---- RandomCharacterScreen ----

void RandomCharacterScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnClose", m_btnClose);
    fields.Required("btnUnlock", m_btnUnlock);
    fields.Required("btnPlay", m_btnPlay);
    fields.Optional("dragRotation", m_dragRotation);
    fields.Required("parentPreviewCharacter", m_parentPreviewCharacter);
    fields.Optional("goLoadingStatus", m_goLoadingStatus);
    fields.Required("txtOfferTime", m_txtOfferTime);
    fields.Optional("txtOfferTimeShadow", m_txtOfferTimeShadow);
    fields.Required("offerPanel", m_offerPanel);
    fields.Required("offerGetPanel", m_offerGetPanel);
    fields.Required("characterPreviewPanel", m_characterPreviewPanel);
    fields.Optional("txtCharacterName", m_txtCharacterName);
    fields.Optional("txtGetTime", m_txtGetTime);
}

void RandomCharacterScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnClose->OnClickEvent.Add(this, [] { UI().Show<IMainMenuScreen>(/*instantly=*/true); });
    m_btnPlay->OnClickEvent.Add(this, [] { UI().Show<IMainMenuScreen>(/*instantly=*/true); });
    m_btnUnlock->OnClickEvent.Add(this, &RandomCharacterScreen::OnBtnUnlock);
}

void RandomCharacterScreen::OnEnable() {
    ScreenBase::OnEnable();
    UI().EnableCharacterPreview(false);
    const IRewarded* rewarded = Rewarded();
    // Readiness is read once, on enabling; a missing ads module counts as not ready.
    m_btnUnlock->SetInteractable(rewarded && rewarded->IsReadyToShow());
    ShowOfferPanel();
}

void RandomCharacterScreen::OnDisable() {
    ScreenBase::OnDisable();
    if (shop::Quitting())
        return;
    // Removes the handlers held under this screen, so the event no longer calls it once disabled.
    if (IRewarded* rewarded = Rewarded())
        rewarded->OnShowedEvent.RemoveAll(this);
    ClearModel();
    StopLoading();
}

// Undoes the panel changes of an earlier loan, so each enabling starts from the offer. A
// characterRewardTime of 30 gives "30", a space and the translated word for minutes, on both
// panels.
void RandomCharacterScreen::ShowOfferPanel() {
    m_offerPanel->SetActive(true);
    m_offerGetPanel->SetActive(false);
    m_characterPreviewPanel->SetActive(false);
    const std::string duration = fmt::format("{} {}", meta::Remote().characterRewardTime, Translate("minutes"));
    SetTexts(m_txtOfferTime, m_txtOfferTimeShadow, duration);
    if (m_txtGetTime)
        m_txtGetTime->SetPlainText(duration);
}

void RandomCharacterScreen::OnBtnUnlock() {
    if (IRewarded* rewarded = Rewarded())
        rewarded->Watch(*this, "random_character", [this] { LendCharacter(); });
}

// The offer must be started first, since the timer and the character id are read from it. With no
// active timer, or an id the library does not know, the offer panel simply stays.
void RandomCharacterScreen::LendCharacter() {
    ICharacterGacha& gacha = Game::CoreHandle().CharacterGacha();
    gacha.StartOffer();
    if (!gacha.HasActiveTimer())
        return;
    const CharacterConfig* character =
        Game::Config().entityLibary->TryGetCharacterConfigById(gacha.CurrentCharacterId());
    if (!character)
        return;
    m_itemConfig = character;
    m_offerPanel->SetActive(false);
    m_offerGetPanel->SetActive(true);
    m_characterPreviewPanel->SetActive(true);
    if (m_txtCharacterName)
        m_txtCharacterName->SetPlainText(character->itemName);
    StartLoading(*character);
    if (const std::string& sound = Game::Config().rarityConfig->GetUnlockSoundNameOfRarity(character->rarity);
        !sound.empty())
        Game::CoreHandle().AudioManager().PlaySound(sound);
    // The result is discarded, so the loan does not depend on the party update.
    if (Game::CoreHandle().Has<IFriendsSystem>() && Game::CoreHandle().FriendsSystem().IsPartyActiveAndReady())
        (void)Game::CoreHandle().FriendsSystem().UpdatePartyCharacter(character->entityId);
}

// The old load is stopped before the model is cleared, so it cannot add a model afterwards. The
// indicator goes on last because StopLoading turns it off.
void RandomCharacterScreen::StartLoading(const CharacterConfig& character) {
    StopLoading();
    ClearModel();
    if (m_goLoadingStatus)
        m_goLoadingStatus->SetActive(true);
    m_asyncLoadingItemModelProcessing = Start(LoadModel(&character));
}

// Also runs when nothing is loading, as before the first loan.
void RandomCharacterScreen::StopLoading() {
    m_asyncLoadingItemModelProcessing.Stop();
    m_asyncLoadingItemModelProcessing = {};
    if (m_goLoadingStatus)
        m_goLoadingStatus->SetActive(false);
}

void RandomCharacterScreen::ClearModel() {
    if (GameObject* model = m_loadedItemPreviewModel)
        model->Destroy();
    m_loadedItemPreviewModel = nullptr;
}

// The frame's wait lets the indicator be drawn before the model is made. The config is held by
// pointer across that wait, so it must outlive it.
Sequence RandomCharacterScreen::LoadModel(const CharacterConfig* character) {
    co_await NextFrame();
    if (GameObject* instance = InstantiateShopPreview(*character, *m_parentPreviewCharacter)) {
        instance->SetLocalPosition({});
        instance->SetLocalRotation(Quaternion::Identity());
        instance->SetLocalScale({1, 1, 1});
        m_loadedItemPreviewModel = instance;
        if (EntityPreview* preview = instance->Find<EntityPreview>())
            preview->SetDefaultMaterial().SetWorldSpaceUILayer().PlayPresentationAnim(/*randomNormalizeTime=*/false);
        // Dragging turns the parent, not the model, so the target stays the same when the model is
        // replaced.
        if (m_dragRotation)
            m_dragRotation->SetRotatedTransform(m_parentPreviewCharacter);
    }
    // Reached even when no model could be made, so the indicator does not stay on.
    if (m_goLoadingStatus)
        m_goLoadingStatus->SetActive(false);
}

} // namespace game
