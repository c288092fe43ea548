/*
 * Splits a tick count into four units and writes them with localised postfixes or as a chrono
 * text. A format whose first key is empty falls back from the first form to the second.
 */
#include "game/core/time/time_postfix_format.h"

#include "game/app/api/localization.h"
#include "game/app/api/translation_keys.h"

namespace game {
namespace {

constexpr int k_columnCount = 4;
constexpr int k_secondsColumn = 3;

// The keys stand in the order of ColumnsOf, as both are read with the same index.
constexpr TimePostfixFormat k_defaultFormat{{Translation::TimerPostfixDays, Translation::TimerPostfixHours,
                                             Translation::TimerPostfixMinutes, Translation::TimerPostfixSeconds}};
constexpr TimePostfixFormat k_dailyQuestFormat{{Translation::QuestScreenTimerDays, Translation::QuestScreenTimerHours,
                                                Translation::QuestScreenTimerMinutes,
                                                Translation::QuestScreenTimerSeconds}};

// Days are not wrapped, the other units are: 90061 s gives 1, 1, 1, 1. Fractions of a second are
// dropped.
std::array<Ticks, k_columnCount> ColumnsOf(Ticks span) {
    return {span / k_ticksPerDay, span / k_ticksPerHour % 24, span / k_ticksPerMinute % 60,
            span / k_ticksPerSecond % 60};
}

} // namespace

std::string TimePostfixFormat::ToStringWithTimePostfix(Ticks span, int postfixCount, std::string_view separator) const {
    if (postfixKeys.front().empty())
        return ToStringChrono(span, postfixCount, separator);
    const auto columns = ColumnsOf(span);
    std::string text;
    // The count is used up only from the first column above zero, and zeros after that one are
    // written too. One day and five minutes with a count of 2 gives the days and "0" hours, and
    // the minutes are left out. A zero span gives an empty text.
    for (int i = 0; i < k_columnCount; ++i)
        if ((columns[i] > 0 || !text.empty()) && --postfixCount >= 0)
            text += fmt::format("{}{}{}{}", columns[i], separator, Translate(postfixKeys[i]),
                                i == k_secondsColumn ? "" : " ");
    return text;
}

std::string TimePostfixFormat::ToStringChrono(Ticks span, int minChronoColumns, std::string_view separator) {
    const auto columns = ColumnsOf(span);
    std::string text;
    // A column is also forced when it is among the last minChronoColumns: 303 s gives "00:05:03"
    // with 3 and "05:03" with 1. Zero with 1 gives "00".
    for (int i = 0; i < k_columnCount; ++i)
        if (columns[i] > 0 || !text.empty() || minChronoColumns >= k_columnCount - i)
            text += fmt::format("{:02}{}", columns[i], i == k_secondsColumn ? "" : separator);
    return text;
}

std::string ExtensionTimeSpan::ToStringChronoFormat(Ticks span, int minChronoColumns, std::string_view separator) {
    return TimePostfixFormat::ToStringChrono(span, minChronoColumns, separator);
}

std::string ExtensionTimeSpan::ToStringWithTimeDefaultPostfix(Ticks span, int postfixCount,
                                                              std::string_view separator) {
    return k_defaultFormat.ToStringWithTimePostfix(span, postfixCount, separator);
}

std::string ExtensionTimeSpan::ToStringWithTimeDailyQuestPostfix(Ticks span, int postfixCount,
                                                                 std::string_view separator) {
    return k_dailyQuestFormat.ToStringWithTimePostfix(span, postfixCount, separator);
}

} // namespace game
