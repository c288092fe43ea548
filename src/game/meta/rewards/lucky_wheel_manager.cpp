/*
 * Runs the waits between wheel spins, one for ad spins and one for premium spins. The profile
 * holds the time of the next spin, and each timer is only a countdown derived from it, so a new
 * manager picks up the wait that is left. Using a spin writes the new time first and then restarts
 * the timer from it.
 */
#include "game/meta/rewards/lucky_wheel_manager.h"

#include "game/meta/shortcuts.h"

namespace game {
namespace {

using enum WheelSpinType;

ObservableValue<Ticks>& NextSpinTime(WheelSpinType type) {
    return type == Ad ? Profile().NextLuckyWheelAdSpinTime : Profile().NextLuckyWheelPremSpinTime;
}

} // namespace

LuckyWheelManager::LuckyWheelManager() : m_adTimer(meta::SyncedClock()), m_premiumTimer(meta::SyncedClock()) {
    for (const WheelSpinType type : {Ad, Prem}) {
        SyncTimer& timer = *GetTimer(type);
        const auto report = [this, type] { OnReadyEvent(type, IsSpinReady(type)); };
        timer.OnStartEvent.Add(this, report);
        timer.OnStopEvent.Add(this, report);
        timer.OnTickSecondEvent.Add(this, [this, type](SyncTimer& ticked) { OnTimerTickEvent(type, ticked); });
        Resume(type);
    }
    Profile().PremiumPurchased.OnChangedEvent.Add(this, [this] { Resume(Prem); });
}

void LuckyWheelManager::Resume(WheelSpinType type) {
    // With a stored time five minutes ahead the timer runs for five minutes; a time already passed
    // gives zero or less and stops it. The premium timer also stays stopped while the player has
    // no premium.
    const Ticks left = NextSpinTime(type).Value() - meta::Now();
    if (left > 0 && (type == Ad || meta::HasPremium()))
        GetTimer(type)->StartFor(left);
    else
        GetTimer(type)->Stop();
}

bool LuckyWheelManager::IsSpinReady(WheelSpinType type) const {
    // A stopped premium timer is not enough, since it is stopped without premium too.
    return type == Ad ? !m_adTimer.IsOn() : type == Prem && meta::HasPremium() && !m_premiumTimer.IsOn();
}

void LuckyWheelManager::OnSpinUsed() {
    // The premium spin goes first; the ad spin is the fallback and still has to pass the check
    // below.
    const WheelSpinType type = IsSpinReady(Prem) ? Prem : Ad;
    if (!IsSpinReady(type))
        return;
    const int minutes = type == Ad ? meta::Remote().luckyAdDelayM : meta::Remote().luckyPremDelayM;
    NextSpinTime(type).SetValue(meta::Now() + minutes * k_ticksPerMinute);
    Resume(type);
}

SyncTimer* LuckyWheelManager::GetTimer(WheelSpinType type) {
    return type == Ad ? &m_adTimer : type == Prem ? &m_premiumTimer : nullptr;
}

} // namespace game
