/*
 * On each loop update, compares the whole second of the synchronised clock with the last one seen
 * and raises the tick event when they differ.
 */
#include "game/core/time/time_provider.h"

#include "game/app/api/game.h"
#include "game/app/api/loop.h"
#include "game/core/time/ntp_date_time.h"

namespace game {

NtpTimeProvider::NtpTimeProvider() {
    Game::CoreHandle().Loop().UpdateEvent.Add(this, &NtpTimeProvider::OnUpdate);
}

Ticks NtpTimeProvider::Now() const {
    return NTPDateTime::Instance().NowUtc();
}

void NtpTimeProvider::OnUpdate() {
    const Ticks second = Now() / k_ticksPerSecond;
    // Several seconds skipped at once give one event, and a clock set back by the sync ticks too.
    if (std::exchange(m_latestSecond, second) != second)
        OnSecondTickedEvent();
}

} // namespace game
