/*
 * Gives steady seconds counted from the clock's construction, and calendar time as ticks, from two
 * separate system clocks.
 */
#include "platform/base/clock.h"

#include <chrono>

namespace platform {
namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

SystemClock::SystemClock() : m_start(SteadySeconds()) {}

double SystemClock::Seconds() const {
    return SteadySeconds() - m_start;
}

Ticks SystemClock::UtcNow() const {
    using TickDuration = std::chrono::duration<Ticks, std::ratio<1, k_ticksPerSecond>>;
    // Wall time can jump when the system's date is set, so intervals belong to `Seconds`.
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return k_unixEpoch + std::chrono::duration_cast<TickDuration>(sinceEpoch).count();
}

} // namespace platform
