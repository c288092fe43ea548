/*
 * Converts between tick counts, calendar fields and ISO 8601 text. `ParseIsoDate` takes its text
 * apart with a `DateReader`, which reads on past a malformed field and remembers the failure, so
 * validity is asked for once at the end. Both directions of calendar arithmetic go through the day
 * count of `std::chrono`, shifted by `k_unixEpoch`. `FormatIsoDate` writes all seven fraction
 * digits, so its text parses back to the same tick.
 */
#include "platform/base/ticks.h"

#include <chrono>

#include <fmt/core.h>

namespace platform {
namespace {

/// Reads the fields of a date from left to right and remembers whether any was malformed.
class DateReader {
public:
    explicit DateReader(std::string_view text) : m_rest(text) {}

    bool Skip(char separator) {
        const bool isThere = m_rest.starts_with(separator);
        m_rest.remove_prefix(isThere ? 1 : 0);
        return isThere;
    }

    // Takes a fixed count of digits. Where one is missing it counts as 0 and nothing is consumed,
    // so "3x" read as two digits gives 30 and marks the reader invalid.
    int Number(int digits, int min, int max) {
        int value = 0;
        for (int i = 0; i < digits; ++i) {
            m_isValid = m_isValid && IsAtDigit();
            value = value * 10 + TakeDigit();
        }
        m_isValid = m_isValid && value >= min && value <= max;
        return value;
    }

    int NumberAfter(char separator, int min, int max) {
        // `Skip` stands first so that the separator is consumed even when an earlier field has
        // failed.
        m_isValid = Skip(separator) && m_isValid;
        return Number(2, min, max);
    }

    Ticks Fraction() {
        Ticks fraction = 0;
        // The first digit is worth 1,000,000 ticks, so ".5" gives 5,000,000. After the seventh
        // digit `unit` is 0: further digits are consumed but add nothing.
        for (Ticks unit = k_ticksPerSecond / 10; IsAtDigit(); unit /= 10)
            fraction += TakeDigit() * unit;
        return fraction;
    }

    Ticks ZoneOffset() {
        const int sign = Skip('Z') ? 0 : Skip('+') ? 1 : Skip('-') ? -1 : 0;
        if (sign == 0)
            return 0;
        // Hours are read in a statement of their own because C++ does not fix the order in which
        // the operands of `+` are evaluated.
        const int hours = Number(2, 0, 23);
        return sign * (hours * k_ticksPerHour + NumberAfter(':', 0, 59) * k_ticksPerMinute);
    }

    bool HasReadAll() const { return m_isValid && m_rest.empty(); }

private:
    bool IsAtDigit() const { return !m_rest.empty() && m_rest.front() >= '0' && m_rest.front() <= '9'; }

    int TakeDigit() {
        const int digit = IsAtDigit() ? m_rest.front() - '0' : 0;
        m_rest.remove_prefix(IsAtDigit() ? 1 : 0);
        return digit;
    }

    std::string_view m_rest;
    bool m_isValid = true;
};

} // namespace

Ticks ToTicks(const CalendarTime& time) {
    using namespace std::chrono;
    // Adding months carries into the year: month 14 of 2023 becomes February 2024.
    const sys_days firstOfMonth = (year(time.year) / January + months(time.month - 1)) / 1;
    return k_unixEpoch + (firstOfMonth.time_since_epoch().count() + time.day - 1) * k_ticksPerDay +
           time.hour * k_ticksPerHour + time.minute * k_ticksPerMinute + time.second * k_ticksPerSecond;
}

CalendarTime ToCalendar(Ticks date) {
    using namespace std::chrono;
    const year_month_day day = sys_days(days(date / k_ticksPerDay - k_unixEpoch / k_ticksPerDay));
    const auto seconds = static_cast<int>(date % k_ticksPerDay / k_ticksPerSecond);
    return {.year = static_cast<int>(day.year()),
            .month = static_cast<int>(static_cast<unsigned>(day.month())),
            .day = static_cast<int>(static_cast<unsigned>(day.day())),
            .hour = seconds / 3600,
            .minute = seconds / 60 % 60,
            .second = seconds % 60};
}

std::string FormatIsoDate(Ticks date) {
    const CalendarTime time = ToCalendar(date);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", time.year, time.month, time.day, time.hour,
                       time.minute, time.second, date % k_ticksPerSecond);
}

std::optional<Ticks> ParseIsoDate(std::string_view text) {
    DateReader reader(text);
    // The braces matter: they guarantee evaluation from left to right, and each call consumes
    // text.
    CalendarTime time{reader.Number(4, 1, 9999), reader.NumberAfter('-', 1, 12), reader.NumberAfter('-', 1, 31)};
    if (reader.Skip('T') || reader.Skip(' ')) {
        time.hour = reader.Number(2, 0, 23);
        time.minute = reader.NumberAfter(':', 0, 59);
        time.second = reader.Skip(':') ? reader.Number(2, 0, 59) : 0;
    }
    const Ticks fraction = reader.Skip('.') ? reader.Fraction() : 0;
    const Ticks zone = reader.ZoneOffset();
    // A day that the month lacks runs on into the next and comes back changed: 30 February 2024
    // returns as day 1 and is refused. `HasReadAll` is asked first, so only fields in range are
    // converted.
    if (!reader.HasReadAll() || ToCalendar(ToTicks(time)).day != time.day)
        return std::nullopt;
    // The offset is subtracted to reach UTC: 12:30+02:00 is 10:30 UTC.
    return ToTicks(time) + fraction - zone;
}

} // namespace platform
