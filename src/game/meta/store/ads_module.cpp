/*
 * Shows interstitial and rewarded ads through the ad service and reports how they went. `TryShow`
 * answers at once whether a show was begun; the outcome comes later through `OnShowedEvent`,
 * raised by a coroutine that awaits the service. Interstitials are also spaced out by a time kept
 * in the session, and `Watch` ties a single rewarded show to one owner's callback.
 */
#include "game/meta/store/ads_module.h"

#include "game/meta/shortcuts.h"
#include "platform/cloud/stand_ins/ad_service.h"
#include "platform/cloud/stand_ins/telemetry.h"

namespace game {
namespace {

// Returns a reference into the session, so assigning to the result moves the start of the
// interval.
Ticks& LatestInterstitialTime() {
    return Game::CoreHandle().Session().Ads.latestShowInterstitialTime;
}

void ReportImpression(const AdImpression& impression) {
    Telemetry& telemetry = Service<Telemetry>();
    telemetry.LogEvent("ad_impression", {{"ad_platform", impression.platform},
                                         {"ad_source", impression.network},
                                         {"ad_unit_name", impression.instanceName},
                                         {"ad_format", impression.format},
                                         {"currency", "USD"},
                                         {"value", impression.revenue}});
    telemetry.LogSocialEvent("AdImpression", {{"value", impression.revenue}, {"currency", "USD"}});
}

} // namespace

bool Interstitial::IsReadyToShow() const {
    // The difference in ticks is turned into milliseconds before the comparison: with an interval
    // of 60000, an ad begun 45 seconds ago gives 45000 and is not ready.
    return Service<AdService>().IsReady() &&
           (meta::Now() - LatestInterstitialTime()) / k_ticksPerMillisecond >= meta::Remote().adsInterval;
}

bool Interstitial::TryShow() {
    if (!IsReadyToShow()) {
        LogInfo("[AdsModule::Interstitial]::TryShow:: Ad is not ready");
        return false;
    }
    // Written before the outcome is known, so a show that fails uses up the interval as well.
    LatestInterstitialTime() = meta::Now();
    Show();
    return true;
}

Task<> Interstitial::Show() {
    const bool wasShown = co_await Service<AdService>().Show(AdFormat::Interstitial) != AdOutcome::Failed;
    if (wasShown)
        LogInfo("[AdsModule::Interstitial]:: Ad closed");
    else
        LogWarning("[AdsModule::Interstitial]:: Ad show failed - it could not be presented");
    OnShowedEvent(wasShown);
}

bool Rewarded::IsReadyToShow() const {
    return Service<AdService>().IsReady();
}

bool Rewarded::TryShow(std::string placement) {
    if (!IsReadyToShow()) {
        LogWarning("[AdsModule::Rewarded]:: Rewarded video not ready to show.");
        return false;
    }
    Show(std::move(placement));
    return true;
}

// The placement is taken by value so that the text lives in the coroutine's frame while the ad is
// on screen.
Task<> Rewarded::Show(std::string placement) {
    const AdOutcome outcome = co_await Service<AdService>().Show(AdFormat::Rewarded, placement);
    if (outcome == AdOutcome::Failed)
        LogWarning("[AdsModule::Rewarded]:: Failed to open content with error: [it could not be presented]");
    else
        LogInfo("[AdsModule::Rewarded]:: Full screen content closed");
    // Only a finished ad counts as earned. Any other outcome reports false, even where the log
    // says that the content closed.
    OnShowedEvent(outcome == AdOutcome::Finished);
}

bool IRewarded::Watch(const Tracked& owner, std::string placement, std::function<void()> onEarned) {
    if (!IsReadyToShow())
        return false;
    // Drops what an earlier call left for this owner, so that one ad cannot reward it twice.
    OnShowedEvent.RemoveAll(&owner);
    OnShowedEvent.Add(&owner, [this, &owner, onEarned = std::move(onEarned)](bool earned) {
        OnShowedEvent.RemoveAll(&owner);
        if (earned)
            onEarned();
    });
    // The handler is already in place here, so an outcome raised during the call is not missed.
    if (TryShow(std::move(placement)))
        return true;
    // Nothing was shown; a handler left behind would take the result of some later ad for its own.
    OnShowedEvent.RemoveAll(&owner);
    return false;
}

AdsModule::AdsModule() {
    AdService& service = Service<AdService>();
    service.OnImpressionEvent.Add(this, [](const AdImpression& impression) { ReportImpression(impression); });
    service.OnAvailableEvent.Add(this, [this] { m_rewarded.OnLoadedEvent(); });
}

void AdsModule::Initialize() {
    if (IsInitialized.Value())
        LogWarning("[AdsModule]::Initialize:: ads module is already initialized");
    else
        StartService();
}

Task<> AdsModule::StartService() {
    co_await Service<AdService>().Start();
    IsInitialized.Set(true);
}

} // namespace game
