/*
 * Chooses which special offer to present, from the list in the remote config and the player's
 * profile. CheckLaunchOffers returns its choice to the caller, while CheckNextOffer and
 * CheckReserveOffer store theirs through SetActiveOffer, which raises an event. The list is read
 * anew at each check, so a chosen offer is copied before the list goes away. The no-ads screen is
 * separate from this and waits for its picture from the image cache.
 */
#include "game/meta/offers/monetization_manager.h"

#include "game/core/extensions/extension_array.h"
#include "game/meta/api/image_cache.h"
#include "game/meta/api/items_accrual_controller.h"
#include "game/meta/shortcuts.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/store/api/store_windows.h"

namespace game {
namespace {

using ExtensionArray::Contains;
using ItemsAccrualController::IsBundleAvailableForPurchase;

constexpr int k_battlesForNoAdsOffer = 7;

bool IsCompleted(const Offer& offer) {
    return Contains(Profile().LaunchOffersCompleted.Value(), offer.offerId);
}

// Applies to offers of exactly one item; a bundle of several is never reported as bought here.
bool IsBoughtSingleItem(const Offer& offer) {
    return offer.itemsIDs.size() == 1 && Contains(Profile().OffersPurchased.Value(), offer.itemsIDs.front());
}

bool IsInDateWindow(const Offer& offer) {
    const int64_t now = (World::Get().GetClock().UtcNow() - k_unixEpoch) / k_ticksPerSecond;
    // A date of 0 leaves that side open, and both ends are exclusive: with a start of 100 and an
    // end of 200, the offer holds from 101 to 199.
    return (offer.endDate == 0 || now < offer.endDate) && (offer.startDate == 0 || now > offer.startDate);
}

// Takes the first match in list order and leaves the dates to the caller. The pointer leads into
// `offers`, so that list must outlive it.
const Offer* FindMatchingOffer(const std::vector<Offer>& offers, int launchCount) {
    const auto found = std::ranges::find_if(offers, [=](const Offer& offer) {
        return launchCount >= offer.launchCount && IsBundleAvailableForPurchase(offer) && !IsCompleted(offer);
    });
    return found == offers.end() ? nullptr : &*found;
}

void ShowNoAdsScreen(const Sprite& picture, bool offerMode) {
    if (UI().Get<INoAdsScreen>())
        UI().Show<INoAdsScreen>().Bind(picture, offerMode);
}

} // namespace

std::optional<Offer> MonetizationManager::CheckLaunchOffers() {
    UserProfile& profile = Profile();
    const std::vector<Offer> offers = OfferList::FromRemoteConfig().offers;
    if (offers.empty() || profile.CheckedOffers.Value())
        return std::nullopt;
    // The flag and the counter change only when there are offers to check. The counter goes up
    // before the search, so a stored 0 is compared as launch 1.
    profile.CheckedOffers.Set(true);
    profile.LaunchCounterOffers.Set(profile.LaunchCounterOffers.Value() + 1);

    const Offer* offer = FindMatchingOffer(offers, profile.LaunchCounterOffers.Value());
    if (!offer)
        CheckReserveOffer();
    if (!offer || !IsInDateWindow(*offer) || IsBoughtSingleItem(*offer))
        return std::nullopt;
    // A one-time offer is recorded as completed as soon as it is handed out, so FindMatchingOffer
    // skips it from then on.
    if (offer->oto)
        profile.LaunchOffersCompleted.Set(
            ExtensionArray::Concat(profile.LaunchOffersCompleted.Value(), {offer->offerId}));
    return *offer;
}

void MonetizationManager::CheckNextOffer() {
    const std::vector<Offer> offers = OfferList::FromRemoteConfig().offers;
    // An empty list leaves the flag set, so a later call can still try. Once offers exist, the
    // check runs once in the manager's lifetime.
    if (offers.empty() || !std::exchange(m_canShowNextOffer, false))
        return;
    // Looks one launch ahead: at a counter of 4, an offer for launch 5 already matches.
    const Offer* offer = FindMatchingOffer(offers, Profile().LaunchCounterOffers.Value() + 1);
    if (offer && IsInDateWindow(*offer))
        SetActiveOffer(*offer);
    else
        CheckReserveOffer();
}

void MonetizationManager::CheckReserveOffer() {
    const std::vector<Offer> offers = OfferList::FromRemoteConfig().offers;
    const auto reserve = std::ranges::find_if(
        offers, [](const Offer& offer) { return offer.reserveOffer && IsBundleAvailableForPurchase(offer); });
    if (reserve != offers.end() && !IsBoughtSingleItem(*reserve))
        SetActiveOffer(*reserve);
}

void MonetizationManager::SetActiveOffer(Offer offer) {
    // Stored before the event, so listeners can read it with GetActiveOffer.
    m_activeOffer = std::move(offer);
    OnNewActiveOffer();
}

bool MonetizationManager::HasPendingOffer() const {
    return m_activeOffer && !IsCompleted(*m_activeOffer) && !IsBoughtSingleItem(*m_activeOffer);
}

void MonetizationManager::OpenNoAdsScreen(GameObject& parent, bool offerMode) {
    ImageCache::HandlerLoader& picture =
        ImageCache::Instance().GetImage(Game::Config().imageCacheConfig->noAdsBackgroundImageName);
    if (picture.loadedSprite)
        return ShowNoAdsScreen(*picture.loadedSprite, offerMode);
    // Repeated calls while the picture loads leave one subscription, with the latest parent and
    // mode. The screen opens later only if the parent still exists and is active.
    picture.onLoadedEvent.RemoveAll(this);
    picture.onLoadedEvent.Add(this, [parent = Ref<GameObject>(&parent), offerMode](const Sprite& sprite) {
        if (parent && parent->IsActiveInHierarchy())
            ShowNoAdsScreen(sprite, offerMode);
    });
}

void MonetizationManager::CheckWinScreenOffer(GameObject& parent) {
    // An exact match: the offer comes at 7 battles, not at 6 or 8.
    if (Profile().TotalBattles.Value() == k_battlesForNoAdsOffer && !Profile().NoAdsPurchased.Value())
        OpenNoAdsScreen(parent, true);
}

} // namespace game
