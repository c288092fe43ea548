#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A date or a duration in units of 100 ns; dates count from 0001-01-01 UTC. Dates exceed 2^53: never use a double.
using Ticks = std::int64_t;

constexpr Ticks k_ticksPerMillisecond = 10'000;
constexpr Ticks k_ticksPerSecond = 1000 * k_ticksPerMillisecond;
constexpr Ticks k_ticksPerMinute = 60 * k_ticksPerSecond;
constexpr Ticks k_ticksPerHour = 60 * k_ticksPerMinute;
constexpr Ticks k_ticksPerDay = 24 * k_ticksPerHour;
constexpr Ticks k_unixEpoch = 719'162 * k_ticksPerDay;

/// For durations only.
constexpr double ToSeconds(Ticks duration) {
    return static_cast<double>(duration) / k_ticksPerSecond;
}

constexpr Ticks FromSeconds(double seconds) {
    return static_cast<Ticks>(seconds * k_ticksPerSecond + (seconds < 0 ? -0.5 : 0.5));
}

constexpr std::int64_t ToUnixMilliseconds(Ticks date) {
    return (date - k_unixEpoch) / k_ticksPerMillisecond;
}

constexpr Ticks StartOfDay(Ticks date) {
    return date - date % k_ticksPerDay;
}

/// 0 is Sunday.
constexpr int DayOfWeek(Ticks date) {
    return static_cast<int>((date / k_ticksPerDay + 1) % 7);
}

struct CalendarTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

/// A month beyond 12 or a day beyond the month's last runs on into the next.
Ticks ToTicks(const CalendarTime& time);
CalendarTime ToCalendar(Ticks date);

/// "2024-03-01T12:30:00.0000000Z"
std::string FormatIsoDate(Ticks date);
/// Time, fraction and zone are optional; without a zone the date is UTC.
std::optional<Ticks> ParseIsoDate(std::string_view text);

} // namespace platform
