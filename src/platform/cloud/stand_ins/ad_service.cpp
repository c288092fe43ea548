/*
 * Runs one advertisement at a time through the game's presenter. `Show` marks the service busy
 * across the wait, which makes `IsReady` refuse a second call, and raises its events once the card
 * is gone.
 */
#include "platform/cloud/stand_ins/ad_service.h"

#include "platform/base/log.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

constexpr float k_interstitialSeconds = 3;
constexpr float k_rewardedSeconds = 5;
constexpr char k_networkName[] = "test";

} // namespace

Task<> AdService::Start() {
    co_await NextFrame();
    m_isStarted = true;
    if (IsReady())
        OnAvailableEvent();
}

bool AdService::IsReady() const {
    return m_isStarted && !m_isShowing && Service<CloudDialogs>().presenter;
}

Task<AdOutcome> AdService::Show(AdFormat format, std::string placement) {
    if (!IsReady()) {
        co_await NextFrame();
        co_return AdOutcome::Failed;
    }

    const bool isRewarded = format == AdFormat::Rewarded;
    m_isShowing = true;
    const AdOutcome outcome =
        co_await Present({format, placement, isRewarded ? k_rewardedSeconds : k_interstitialSeconds});
    // Cleared before the events, so that a listener to `OnAvailableEvent` finds `IsReady` true and
    // may show the next one. `Present` turns the presenter's exceptions into `Failed`, so a broken
    // card does not leave the service busy.
    m_isShowing = false;

    if (outcome != AdOutcome::Failed)
        OnImpressionEvent({k_networkName, k_networkName, placement, isRewarded ? "rewarded_video" : "interstitial", 0});
    OnAvailableEvent();
    co_return outcome;
}

Task<AdOutcome> AdService::Present(AdRequest request) {
    co_await NextFrame();
    try {
        co_return co_await Service<CloudDialogs>().presenter->ShowTestAdvertisement(std::move(request));
    } catch (const std::exception& error) {
        LogError("The advertisement card failed: {}", error.what());
        co_return AdOutcome::Failed;
    }
}

} // namespace platform
