/*
 * Strips the prefixes from a string, checks its length and leaves the digits to Color::FromHex.
 */
#include "game/ui/framework/widgets/color_utils.h"

namespace game {

Color ColorUtils::HexToColor(std::string hex) {
    for (const std::string_view prefix : {"0x", "#"})
        for (std::size_t at = hex.find(prefix); at != std::string::npos; at = hex.find(prefix, at))
            hex.erase(at, prefix.size());
    if (hex.size() != 6 && hex.size() != 8) {
        LogError("Invalid hex length. Should be 6 or 8 characters.");
        return Color::White();
    }
    // A string such as "GG0000" passes the length check; if parsing fails, the result is white
    // with no log entry.
    return Color::FromHex("#" + hex).value_or(Color::White());
}

} // namespace game
