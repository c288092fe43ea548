#pragma once

#include "game/core/prelude.h"

namespace game {

/// Writes a duration in columns of days, hours, minutes and seconds, from the first that is not zero.
struct TimePostfixFormat {
    /// The localisation keys of the four units; none for a format that has only the chrono form.
    std::array<std::string_view, 4> postfixKeys;

    /// "1d 0h ": at most `postfixCount` columns, each but the seconds followed by a space.
    std::string ToStringWithTimePostfix(Ticks span, int postfixCount, std::string_view separator) const;
    /// "00:05:03": at least `minChronoColumns` columns.
    static std::string ToStringChrono(Ticks span, int minChronoColumns, std::string_view separator);
};

namespace ExtensionTimeSpan {

std::string ToStringChronoFormat(Ticks span, int minChronoColumns, std::string_view separator = ":");
std::string ToStringWithTimeDefaultPostfix(Ticks span, int postfixCount = 2, std::string_view separator = " ");
std::string ToStringWithTimeDailyQuestPostfix(Ticks span, int postfixCount = 2, std::string_view separator = " ");

} // namespace ExtensionTimeSpan

} // namespace game
