/*
 * A colour as four plain floats. Its arithmetic treats alpha like the other channels and clamps
 * nothing, so results may leave the range from 0 to 1.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math/scalar.h"

namespace platform {

/// Channels from 0 to 1, as they are authored (sRGB); the default is white.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// "#rgb", "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> FromHex(std::string_view text);

    /// "#RRGGBBAA"
    std::string ToHex() const;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Exact, without a tolerance for rounding.
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr Color operator-(Color c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
};

// `t` is held between 0 and 1. Alpha does not weight the other channels: halfway from `White` to
// `Clear` all four are 0.5, a grey at half alpha.
constexpr Color Lerp(Color from, Color to, float t) {
    return from + (to - from) * Clamp01(t);
}

} // namespace platform
