#pragma once

#include "game/core/time/time_provider.h"

namespace game {

/// A countdown on a time provider, recomputed once a second. Durations and dates are `Ticks`.
class SyncTimer final : public Tracked {
public:
    Event<> OnStartEvent;
    Event<SyncTimer&> OnTickSecondEvent;
    /// Also raised when it runs out, just before `OnCompletedEvent`.
    Event<> OnStopEvent;
    Event<> OnCompletedEvent;

    explicit SyncTimer(ITimeProvider& provider, bool autoTick = true) : m_provider(&provider), m_autoTick(autoTick) {}

    /// One whose end has passed completes inside the call, before its start event.
    void Start(Ticks startTime, Ticks endTime);
    void StartFor(Ticks duration);
    void StartForSeconds(double seconds) { StartFor(FromSeconds(seconds)); }
    void Stop();
    void UpdateTimer();

    /// Brings the end of a running timer nearer.
    void AddTimeshift(Ticks shift);
    void ResetTimeshift();

    bool IsOn() const { return m_isOn; }
    Ticks Started() const { return m_started; }
    Ticks Ending() const { return m_ending; }
    /// Both as of the last recomputation; what remains is negative once overdue.
    Ticks Passed() const { return m_passed; }
    Ticks Remaining() const { return m_remaining; }
    Ticks Timeshift() const { return m_timeshift; }
    /// The seconds given to the last `StartFor`.
    double Duration() const { return m_duration; }

private:
    void SetTimeshift(Ticks shift);

    Ref<ITimeProvider> m_provider;
    bool m_autoTick;
    bool m_isOn = false;
    Ticks m_started = 0;
    Ticks m_ending = 0;
    Ticks m_passed = 0;
    Ticks m_remaining = 0;
    Ticks m_timeshift = 0;
    double m_duration = 0;
};

} // namespace game
