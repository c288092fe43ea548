#pragma once

#include <atomic>

#include "platform/base/ticks.h"

namespace platform {

/// The one source of time for the game and the server.
class Clock {
public:
    virtual ~Clock() = default;

    /// Seconds since the clock was made; never goes back.
    virtual double Seconds() const = 0;
    virtual Ticks UtcNow() const = 0;
    /// Whether it follows the system's time, so that work left to other threads may finish at any frame; a clock that
    /// is stepped wants the same frames every run.
    virtual bool IsRealTime() const { return true; }
};

class SystemClock final : public Clock {
public:
    SystemClock();

    double Seconds() const override;
    Ticks UtcNow() const override;

private:
    double m_start;
};

/// A clock that moves only when told to, for tests and driven runs.
class SteppedClock final : public Clock {
public:
    explicit SteppedClock(Ticks date = ToTicks({.year = 2030, .month = 1, .day = 9, .hour = 12})) : m_start(date) {}

    double Seconds() const override { return ToSeconds(m_elapsed); }
    Ticks UtcNow() const override { return m_start + m_elapsed; }
    bool IsRealTime() const override { return isRealTime; }

    /// For a test that plays as the game does at real time, where work on other threads may end at any frame.
    bool isRealTime = false;

    void Advance(double seconds) { m_elapsed += FromSeconds(seconds); }

private:
    Ticks m_start;
    std::atomic<Ticks> m_elapsed = 0;
};

} // namespace platform
