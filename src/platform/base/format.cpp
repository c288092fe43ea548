/*
 * Fills numbered places in a pattern with texts and numbers. The pattern is walked from the front;
 * each place that parses picks a value by index and hands it the style after the colon. Numbers
 * are first printed as plain decimals, then laid out by the parsed style, so integers and floats
 * share padding and grouping.
 */
#include "platform/base/format.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "platform/base/text.h"

namespace platform {
namespace {

// Upper bound for the digits a style can ask for: D500 pads to 18.
constexpr std::int64_t k_maxDigits = 18;

struct NumberStyle {
    std::size_t wholeDigits = 1;
    std::size_t minDecimals = 0;
    std::size_t maxDecimals = 0;
    bool isGrouped = false;
};

// The style must not be empty, which both callers check first. Without a usable number after the
// letter, D takes 1 digit and N and F take 2. Anything not starting with these letters is read as
// a picture.
NumberStyle ParseStyle(std::string_view style) {
    const char kind = style.front();
    const auto digits = static_cast<std::size_t>(
        std::clamp<std::int64_t>(ParseInteger(style.substr(1)).value_or(kind == 'D' ? 1 : 2), 0, k_maxDigits));
    if (kind == 'D')
        return {.wholeDigits = digits};
    if (kind == 'N' || kind == 'F')
        return {.minDecimals = digits, .maxDecimals = digits, .isGrouped = kind == 'N'};

    const std::string_view whole = style.substr(0, style.find('.'));
    // The min keeps the start within the text when the picture has no point. "#,##0.0#" gives one
    // whole digit, grouping, and one to two decimals.
    const std::string_view decimals = style.substr(std::min(whole.size() + 1, style.size()), k_maxDigits);
    return {.wholeDigits = static_cast<std::size_t>(std::ranges::count(whole, '0')),
            .minDecimals = static_cast<std::size_t>(std::ranges::count(decimals, '0')),
            .maxDecimals = decimals.size(),
            .isGrouped = whole.find(',') != whole.npos};
}

/// Lays out a plain decimal such as "-1234.50".
std::string LayOut(std::string_view plain, const NumberStyle& style) {
    // A value that rounded to zero loses its sign: "-0.00" is laid out as "0.00".
    const bool isNegative = plain.starts_with('-') && plain.find_first_of("123456789") != plain.npos;
    plain.remove_prefix(plain.starts_with('-') ? 1 : 0);
    std::string whole(plain.substr(0, plain.find('.')));
    std::string decimals(plain.substr(std::min(whole.size() + 1, plain.size())));

    // Trailing zeros go, but not below the minimum: "50" stays "50" with two required and becomes
    // "5" with none. If all are zeros, npos + 1 wraps to 0.
    decimals.resize(std::max(decimals.find_last_not_of('0') + 1, style.minDecimals), '0');
    if (whole.size() < style.wholeDigits)
        whole.insert(0, style.wholeDigits - whole.size(), '0');
    // The index is signed so that it can pass below zero. For "1234567" commas go in at 4 and then
    // 1, giving "1,234,567"; three digits start at 0 and get none.
    for (auto at = std::ssize(whole) - 3; style.isGrouped && at > 0; at -= 3)
        whole.insert(static_cast<std::size_t>(at), 1, ',');
    return (isNegative ? "-" : "") + whole + (decimals.empty() ? "" : "." + decimals);
}

// A text ignores its style.
std::string FormatValue(std::string_view text, std::string_view) {
    return std::string(text);
}

std::string FormatValue(std::int64_t number, std::string_view style) {
    return style.empty() ? std::to_string(number) : LayOut(std::to_string(number), ParseStyle(style));
}

template <std::floating_point T>
std::string FormatValue(T number, std::string_view styleText) {
    // Infinity and NaN have no digits to lay out, so they skip the style.
    if (styleText.empty() || !std::isfinite(number))
        return fmt::format("{}", number);
    // What a player reads rounds half away from zero, unlike the game's arithmetic.
    const NumberStyle style = ParseStyle(styleText);
    // Rounded here because fmt takes exact ties to the even digit: 2.5 under N0 becomes 3, where
    // fmt alone would print 2.
    const double scale = std::pow(10.0, static_cast<double>(style.maxDecimals));
    return LayOut(fmt::format("{:.{}f}", std::round(number * scale) / scale, style.maxDecimals), style);
}

// Takes what stands between the braces: "1:00" is value 1 in style "00". Nothing comes back for a
// bad or out-of-range index, and the caller then copies the place literally.
std::optional<std::string> FillPlace(std::string_view place, std::span<const PatternValue> values) {
    const std::string_view number = place.substr(0, place.find(':'));
    const std::optional<std::int64_t> index = ParseInteger(number);
    if (!index || *index < 0 || *index >= std::ssize(values))
        return std::nullopt;
    return values[static_cast<std::size_t>(*index)].Format(place.substr(std::min(number.size() + 1, place.size())));
}

} // namespace

std::string PatternValue::Format(std::string_view style) const {
    // A float stays a float here, so 0.1f without a style prints as 0.1 and not with the extra
    // digits of its double.
    return std::visit([&](auto value) { return FormatValue(value, style); }, m_value);
}

std::string FormatPatternWith(std::string_view pattern, std::span<const PatternValue> values) {
    std::string result;
    while (!pattern.empty()) {
        const std::size_t close = pattern.starts_with('{') ? pattern.find('}') : pattern.npos;
        const auto filled = close == pattern.npos ? std::nullopt : FillPlace(pattern.substr(1, close - 1), values);
        if (filled) {
            result += *filled;
            pattern.remove_prefix(close + 1);
        } else {
            // Doubled braces give a single one, so "{{0}}" becomes "{0}". Filled values go
            // straight to the result and are not searched for places.
            result += pattern.front();
            pattern.remove_prefix(pattern.starts_with("{{") || pattern.starts_with("}}") ? 2 : 1);
        }
    }
    return result;
}

} // namespace platform
