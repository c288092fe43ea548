/*
 * Counts down to an end date against a provider's clock. Start stores the dates, subscribes
 * UpdateTimer if the timer ticks by itself, and runs it once. UpdateTimer derives both spans from
 * the current time instead of subtracting, so a skipped tick adds no error.
 */
#include "game/core/time/sync_timer.h"

namespace game {

void SyncTimer::StartFor(Ticks duration) {
    m_duration = ToSeconds(duration);
    Start(m_provider->Now(), m_provider->Now() + duration);
}

// Any handler may destroy the timer, hence the looks at `life` here and below.
void SyncTimer::Start(Ticks startTime, Ticks endTime) {
    const Life life = GetLife();
    // On a running timer this already raises a tick, still with the old dates.
    ResetTimeshift();
    if (!life.IsAlive())
        return;
    m_started = startTime;
    m_ending = endTime;
    // A restart while running keeps the one subscription it has.
    if (!std::exchange(m_isOn, true) && m_autoTick)
        m_provider->OnSecondTickedEvent.Add(this, &SyncTimer::UpdateTimer);
    UpdateTimer();
    if (life.IsAlive())
        OnStartEvent();
}

void SyncTimer::Stop() {
    if (!std::exchange(m_isOn, false))
        return;
    if (m_provider)
        m_provider->OnSecondTickedEvent.Remove(this, &SyncTimer::UpdateTimer);
    OnStopEvent();
}

void SyncTimer::UpdateTimer() {
    const Life life = GetLife();
    // With 10 s left, a shift of 4 s leaves 6.
    const Ticks now = m_provider->Now() + m_timeshift;
    m_passed = now - m_started;
    m_remaining = m_ending - now;
    OnTickSecondEvent(*this);
    if (!life.IsAlive() || !m_isOn || m_remaining > 0)
        return;
    // Stopping first lets a completion handler start the timer anew.
    Stop();
    if (life.IsAlive())
        OnCompletedEvent();
}

void SyncTimer::AddTimeshift(Ticks shift) {
    if (m_isOn)
        SetTimeshift(m_timeshift + shift);
}

void SyncTimer::ResetTimeshift() {
    SetTimeshift(0);
}

void SyncTimer::SetTimeshift(Ticks shift) {
    m_timeshift = shift;
    if (m_isOn)
        UpdateTimer();
}

} // namespace game
