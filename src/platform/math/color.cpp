/*
 * Reads and writes colours as hex text, a byte for each channel, red first and alpha last.
 */
#include "platform/math/color.h"

#include <charconv>

#include <fmt/core.h>

namespace platform {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.starts_with('#'))
        return std::nullopt;
    std::string digits(text.substr(1));
    // Short forms are widened to eight digits: "f80" becomes "ff8800", then "ff8800ff", which is
    // opaque.
    if (digits.size() == 3)
        digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() == 6)
        digits += "ff";

    std::uint32_t bits = 0;
    const char* end = digits.data() + digits.size();
    // Parsing stops at the first character that is no hex digit, so ending early means bad text.
    if (digits.size() != 8 || std::from_chars(digits.data(), end, bits, 16).ptr != end)
        return std::nullopt;
    const auto channel = [&](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

std::string Color::ToHex() const {
    // A channel of 1.5 is written as FF.
    const auto byte = [](float channel) { return Clamp(RoundToInt(channel * 255), 0, 255); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

} // namespace platform
