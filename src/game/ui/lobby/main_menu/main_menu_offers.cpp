/*
 * Runs the main menu's rotating offer cards and opens the window of the offer that the player
 * picks. Events from the monetization manager and the offers system lead to UpdateUI, which drops
 * the whole rotation and builds it again from the offers available now. The launch offer's card
 * joins only once its picture is loaded, and its object's own active flag records that it has
 * something to show. Cards turn taps and swipes into calls on their pack's window or on the
 * carousel. The card list, the dots and the current index belong together and are reset together
 * by ClearState.
 */
#include "game/ui/lobby/main_menu/main_menu_offers.h"

#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/backend/api/analytics.h"
#include "game/backend/api/backend_provider.h"
#include "game/core/pools/game_object_pool.h"
#include "game/meta/api/image_cache.h"
#include "game/meta/api/items_accrual_controller.h"
#include "game/meta/api/monetization_manager.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/widgets/ui_timer.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

// Looked up afresh on each call, so no reference is kept; it needs a live core handle, which is
// why OnDisable checks for one first.
IMonetizationManager& Monetization() {
    return Game::CoreHandle().MonetizationManager();
}

OffersSystem& Packs() {
    return Game::CoreHandle().OffersSystem();
}

} // namespace

void OfferSelector::Describe(Fields& fields) {
    fields.Required("activeState", m_activeState);
    fields.Required("nonActiveState", m_nonActiveState);
}

void OfferSelector::SwitchState(bool enabled) {
    m_activeState->SetActive(enabled);
    m_nonActiveState->SetActive(!enabled);
}

void MainMenuPreviewOffer::Describe(Fields& fields) {
    fields.Optional("uiTimer", m_uiTimer);
    fields.Optional("btnClick", m_btnClick);
    fields.Optional("offerID", m_offerID);
    fields.Required("selfCanvasGroup", m_selfCanvasGroup);
    fields.Optional("isOldOffer", m_isOldOffer);
    fields.Optional("swipeThreshold", m_swipeThreshold);
    fields.Optional("maxVerticalDeviation", m_maxVerticalDeviation);
}

// Hides by fading and not by deactivating the object, because the launch card's active flag
// already means that the slot has an offer. Hiding also drops a gesture in progress, so its
// release cannot count as a tap on a hidden card.
void MainMenuPreviewOffer::SwitchState(bool enabled) {
    m_selfCanvasGroup->SetAlpha(enabled ? 1 : 0);
    m_selfCanvasGroup->SetInteractable(enabled);
    m_selfCanvasGroup->SetBlocksPointer(enabled);
    if (!enabled)
        ResetGesture();
}

void MainMenuPreviewOffer::InitTimer(SyncTimer& timer) {
    if (m_uiTimer)
        m_uiTimer->SetTimer(&timer);
}

// Cards marked old and cards without a pack ID open nothing here. The launch offer opens through
// the carousel's m_btnOffer instead.
void MainMenuPreviewOffer::OpenOffer() const {
    if (m_isOldOffer)
        return;
    switch (m_offerID) {
    case OfferID::StarterPack: UI().Show<IStarterPackOfferWindow>(/*instantly=*/true); break;
    case OfferID::NewbiePack: UI().Show<INewbiePackOfferWindow>(/*instantly=*/true); break;
    case OfferID::None: break;
    }
}

bool MainMenuPreviewOffer::TakesGestures() const {
    return m_selfCanvasGroup->IsInteractable() && CanvasGroup::AllowsInteraction(Object());
}

void MainMenuPreviewOffer::BeginGesture(Vector2 position) {
    m_touchStartPos = position;
    m_gestureStarted = true;
    m_swipeDetected = false;
    m_clickPossibleState = true;
}

// The start position may stay stale, since OnDrag ignores it until BeginGesture sets a new one.
void MainMenuPreviewOffer::ResetGesture() {
    m_gestureStarted = false;
    m_swipeDetected = false;
    m_clickPossibleState = false;
}

void MainMenuPreviewOffer::OnPointerDown(const PointerData& pointer) {
    if (TakesGestures())
        BeginGesture(pointer.position);
}

void MainMenuPreviewOffer::OnBeginDrag(const PointerData& pointer) {
    // A press on a button inside the card reaches only that button; the swipe still starts where it was pressed.
    if (!m_gestureStarted && TakesGestures())
        BeginGesture(pointer.pressPosition);
}

// Turns the carousel at most once per gesture. With the default limits of 100 and 50, a move of
// (120, 20) is a swipe, while (120, 60) ends the gesture as neither swipe nor tap, even if the
// pointer comes back.
void MainMenuPreviewOffer::OnDrag(const PointerData& pointer) {
    if (!m_gestureStarted || m_swipeDetected || !m_clickPossibleState || !TakesGestures())
        return;
    const Vector2 moved = pointer.position - m_touchStartPos;
    // Checked before the horizontal distance, so a steep diagonal move never turns the carousel.
    if (std::abs(moved.y) > m_maxVerticalDeviation) {
        m_clickPossibleState = false;
        return;
    }
    if (std::abs(moved.x) <= m_swipeThreshold)
        return;
    // Set before the carousel is called, because switching cards fades this one out and resets its
    // gesture. Either way, the release that follows finds no tap to act on.
    m_swipeDetected = true;
    m_clickPossibleState = false;
    if (m_btnClick)
        m_btnClick->OnPointerUp(pointer);
    if (m_mainMenuOfferCarousel)
        m_mainMenuOfferCarousel->SwitchToNextOffer(moved.x > 0 ? 1 : -1);
}

void MainMenuPreviewOffer::OnPointerUp(const PointerData&) {
    // Read before the reset, which clears the flags that this depends on.
    const bool opens = m_gestureStarted && !m_swipeDetected && m_clickPossibleState && TakesGestures();
    ResetGesture();
    if (opens)
        OpenOffer();
}

void MainMenuOfferCarousel::Describe(Fields& fields) {
    fields.Required("starterPackOffer", m_starterPackOffer);
    fields.Required("newbiePackOffer", m_newbiePackOffer);
    fields.Required("remoteOffer", m_remoteOffer);
    fields.Optional("switchInterval", m_switchInterval);
    fields.Required("poolOfferSelectors", m_poolOfferSelectors);
    fields.Required("currentOffer", m_currentOffer);
    fields.Required("currentOfferText", m_currentOfferText);
    fields.Required("btnOffer", m_btnOffer);
}

void MainMenuOfferCarousel::OnStart() {
    m_btnOffer->OnClickEvent.Add(this, &MainMenuOfferCarousel::OpenCurrentOffer);
    CheckOffers();
}

void MainMenuOfferCarousel::CheckOffers() {
    // The manager counts the launch and records a one-time offer as shown; this opens it.
    if (const std::optional<Offer> offer = Monetization().CheckLaunchOffers())
        ShowOffer(*offer, /*fromMainMenu=*/false);
}

// Brings the launch slot up to date after subscribing, since offer events raised while the menu
// was disabled did not reach it. The slot's active flag survives OnDisable, but the rotation does
// not, so UpdateUI runs at the end in every case.
void MainMenuOfferCarousel::OnEnable() {
    IMonetizationManager& monetization = Monetization();
    monetization.OnNewActiveOffer.Add(this, &MainMenuOfferCarousel::OnNewActiveOffer);
    monetization.OnHideActiveOffer.Add(this, &MainMenuOfferCarousel::OnHideActiveOffer);
    Packs().OnOfferBuyed.Add(this, &MainMenuOfferCarousel::UpdateUI);
    // An offer that is still worth its place stays; one bought or shown once since goes.
    if (!monetization.HasPendingOffer())
        OnHideActiveOffer();
    else if (!IsOfferSlotShowing())
        OnNewActiveOffer();
    UpdateUI();
}

void MainMenuOfferCarousel::OnDisable() {
    // During shutdown the core handle may already be gone, and the lookups below go through it.
    // The local state is cleared regardless.
    if (Game::HasCoreHandle() && !World::Get().IsQuitting()) {
        Monetization().OnNewActiveOffer.RemoveAll(this);
        Monetization().OnHideActiveOffer.RemoveAll(this);
        Packs().OnOfferBuyed.RemoveAll(this);
    }
    ClearState();
}

// Empties the rotation and stops its timer. The index has to go back to 0 along with the list, or
// it could point past the end of a shorter one.
void MainMenuOfferCarousel::ClearState() {
    m_currentIdOfferShowed = 0;
    m_offersInPool.clear();
    m_allOfferSelectors.clear();
    m_poolOfferSelectors->ReleaseAll();
    m_autoSwitch.Stop();
    m_autoSwitch = {};
    // Covers all three cards, not just those in rotation, so that a card whose offer has ended is
    // faded out too. Binding here gives each card its carousel before it can be swiped.
    for (MainMenuPreviewOffer* card : {m_starterPackOffer.Get(), m_newbiePackOffer.Get(), m_remoteOffer.Get()}) {
        card->SwitchState(false);
        card->Bind(*this);
    }
}

// Card order is launch offer, starter pack, newbie pack. Clearing first also stops the old
// AutoSwitch, so two never run side by side and the interval starts anew.
void MainMenuOfferCarousel::UpdateUI() {
    ClearState();
    if (IsOfferSlotShowing())
        m_offersInPool.emplace_back(m_remoteOffer);
    OffersSystem& packs = Packs();
    if (packs.CanShowStarterPackOffer()) {
        m_offersInPool.emplace_back(m_starterPackOffer);
        m_starterPackOffer->InitTimer(packs.StarterPackOfferTimer());
    }
    if (packs.CanShowNewbiePackOffer()) {
        m_offersInPool.emplace_back(m_newbiePackOffer);
        m_newbiePackOffer->InitTimer(packs.NewbiePackOfferTimer());
    }
    // A single card needs no dots; otherwise each dot has the same index as its card.
    if (m_offersInPool.size() > 1)
        for (std::size_t dot = 0; dot < m_offersInPool.size(); ++dot)
            if (OfferSelector* selector = m_poolOfferSelectors->Get<OfferSelector>())
                m_allOfferSelectors.emplace_back(selector);
    // Moves on from index 0, so with two or three cards the one at index 1 is shown first. A
    // single card gives (0 + 1) % 1 = 0 and shows itself; an empty rotation shows nothing.
    SwitchToNextOffer();
    // A rebuild while the menu is open, after a purchase or for a new offer, keeps the rotation turning.
    if (IsActiveAndEnabled())
        m_autoSwitch = Start(AutoSwitch());
}

// Has no end of its own; ClearState stops it. A swipe does not restart the wait: with an interval
// of 10 seconds, a card swiped in at second 8 is replaced 2 seconds later.
Sequence MainMenuOfferCarousel::AutoSwitch() {
    while (true) {
        co_await Seconds(m_switchInterval);
        SwitchToNextOffer();
    }
}

void MainMenuOfferCarousel::SwitchToNextOffer() {
    SwitchToNextOffer(1);
}

void MainMenuOfferCarousel::SwitchToNextOffer(int direction) {
    const int count = static_cast<int>(m_offersInPool.size());
    // Also keeps the modulo below from dividing by zero.
    if (count == 0)
        return;
    if (MainMenuPreviewOffer* shown = m_offersInPool[m_currentIdOfferShowed].Get())
        shown->SwitchState(false);
    // Adding the count keeps the left side from going negative, as % would keep the sign: from
    // index 0 of 3, a step back gives (0 - 1 + 3) % 3 = 2. A direction of 0 counts as forward.
    ShowCard((m_currentIdOfferShowed + (direction < 0 ? -1 : 1) + count) % count);
}

// Does not fade out the previous card; SwitchToNextOffer does that beforehand. The index must be
// valid for the current rotation.
void MainMenuOfferCarousel::ShowCard(int index) {
    m_currentIdOfferShowed = index;
    if (MainMenuPreviewOffer* card = m_offersInPool[index].Get())
        card->SwitchState(true);
    for (const Ref<OfferSelector>& dot : m_allOfferSelectors)
        if (dot)
            dot->SwitchState(false);
    if (m_allOfferSelectors.size() > 1 && m_allOfferSelectors[index])
        m_allOfferSelectors[index]->SwitchState(true);
}

const MainMenuPreviewOffer* MainMenuOfferCarousel::ShownOffer() const {
    return m_offersInPool.empty() ? nullptr : m_offersInPool[m_currentIdOfferShowed].Get();
}

// Reads the object's own flag, not its state in the hierarchy, so the answer does not depend on
// whether the menu around it is active.
bool MainMenuOfferCarousel::IsOfferSlotShowing() const {
    return m_remoteOffer->Object().IsActiveSelf();
}

// Can differ from IsOfferSlotShowing for a moment: DisplayOffer and OnHideActiveOffer change the
// flag first, then use this to see whether the rotation has to follow.
bool MainMenuOfferCarousel::IsInRotation(const MainMenuPreviewOffer& card) const {
    return std::ranges::find(m_offersInPool, &card, [](const Ref<MainMenuPreviewOffer>& each) { return each.Get(); }) !=
           m_offersInPool.end();
}

void MainMenuOfferCarousel::OnNewActiveOffer() {
    const Offer* offer = Monetization().GetActiveOffer();
    if (!offer)
        return;
    ImageCache::HandlerLoader& picture = ImageCache::Instance().GetImage(offer->MenuImage());
    // Repeated events for one picture would otherwise stack up handlers and display the offer
    // several times.
    picture.onLoadedEvent.RemoveAll(this);
    if (picture.loadedSprite)
        return DisplayOffer(*picture.loadedSprite, offer->mainScreen);
    // A picture that arrives while the menu is hidden is dropped. The slot then stays inactive, so
    // the next OnEnable asks for it again if an offer is still pending.
    picture.onLoadedEvent.Add(this, [this, text = offer->mainScreen](const Sprite& sprite) {
        if (Object().IsActiveInHierarchy())
            DisplayOffer(sprite, text);
    });
}

void MainMenuOfferCarousel::DisplayOffer(const Sprite& picture, std::string_view text) {
    m_currentOffer->SetSprite(&picture);
    // The remote configuration's own text, in the language that it was written in.
    m_currentOfferText->SetPlainText(text);
    // Must come before UpdateUI, which adds the launch card only if this flag is set. If the card
    // is already in rotation, just its picture and text change and the rotation runs on
    // undisturbed.
    m_remoteOffer->Object().SetActive(true);
    // Also for a picture that came late: the card joins the rotation as soon as it has something to show.
    if (!IsInRotation(*m_remoteOffer))
        UpdateUI();
}

void MainMenuOfferCarousel::OnHideActiveOffer() {
    // Cleared before the rebuild, or UpdateUI would put the card straight back.
    m_remoteOffer->Object().SetActive(false);
    // A hidden card in rotation would leave a blank turn.
    if (IsInRotation(*m_remoteOffer))
        UpdateUI();
}

void MainMenuOfferCarousel::OpenCurrentOffer() {
    if (const Offer* offer = Monetization().GetActiveOffer())
        ShowOffer(*offer, /*fromMainMenu=*/true);
}

void MainMenuOfferCarousel::ShowOffer(const Offer& offer, bool fromMainMenu) {
    // Comes before the analytics event, so an offer whose items are all owned is not reported as
    // shown.
    if (ItemsAccrualController::IsUserAlreadyHasAllItemsFromOffer(offer))
        return;
    Game::CoreHandle().BackendProvider().Analytics().SendEventOfferShown(offer.offerId);
    ImageCache& cache = ImageCache::Instance();
    ImageCache::HandlerLoader& picture = cache.GetImage(offer.image);
    picture.onLoadedEvent.RemoveAll(this);
    if (picture.loadedSprite)
        return OpenLaunchOfferWindow(offer, *picture.loadedSprite, fromMainMenu);
    // Only an offer opened from the menu shows a wait message; one that is due at launch loads
    // silently and appears when its picture is ready.
    if (fromMainMenu && !cache.ImageExists(offer.image)) {
        UI().Show<IMessageWindow>(/*instantly=*/false).Bind(Translate("please_wait"));
        Start(EndWaitIfPictureFails(&picture));
    }
    // The offer is captured by value, since the caller's reference need not last until the picture
    // arrives.
    picture.onLoadedEvent.Add(this, [this, offer, fromMainMenu](const Sprite& sprite) {
        if (!Object().IsActiveInHierarchy())
            return;
        OpenLaunchOfferWindow(offer, sprite, fromMainMenu);
        if (fromMainMenu)
            UI().Hide<IMessageWindow>(/*instantly=*/false);
    });
}

Sequence MainMenuOfferCarousel::EndWaitIfPictureFails(Ref<ImageCache::HandlerLoader> picture) {
    // The wait cannot be closed by the player, so a picture that will not come must not leave it standing.
    co_await Until([&] { return !picture || picture->loadedSprite || picture->failedToLoad; });
    // Success needs nothing here, because the load handler in ShowOffer hides the message after
    // opening the window.
    if (!picture || picture->failedToLoad)
        UI().Hide<IMessageWindow>(/*instantly=*/false);
}

// In this class, fromMainMenu is false when the call comes from CheckOffers and true when it comes
// from OpenCurrentOffer.
void MainMenuOfferCarousel::OpenLaunchOfferWindow(const Offer& offer, const Sprite& picture, bool fromMainMenu) const {
    UI().Show<ILaunchOfferWindow>(/*instantly=*/true)
        .Bind(&offer, &picture, Profile().LaunchCounterOffers.Value(), fromMainMenu);
}

} // namespace game
