#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

/// A text or a number to be put into a pattern.
class PatternValue {
public:
    template <std::integral T>
    PatternValue(T value) : m_value(static_cast<std::int64_t>(value)) {}
    PatternValue(float value) : m_value(value) {}
    PatternValue(double value) : m_value(value) {}
    template <std::convertible_to<std::string_view> T>
    PatternValue(const T& text) : m_value(std::string_view(text)) {}

    std::string Format(std::string_view style) const;

private:
    std::variant<std::int64_t, float, double, std::string_view> m_value;
};

/// Styles: none (a whole float has no decimals), `N0` (grouped), `D2` (padded), `F1`, or a picture such as `00`, `0.#`.
inline std::string FormatNumber(PatternValue number, std::string_view style = {}) {
    return number.Format(style);
}

std::string FormatPatternWith(std::string_view pattern, std::span<const PatternValue> values);

/// Fills `{0}` and `{1:00}` in an authored or translated text. A place without a value stays as it is.
template <typename... Values>
std::string FormatPattern(std::string_view pattern, const Values&... values) {
    return FormatPatternWith(pattern, std::array<PatternValue, sizeof...(Values)>{PatternValue(values)...});
}

} // namespace platform
