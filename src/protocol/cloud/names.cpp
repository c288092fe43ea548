/*
 * Checks keys byte by byte and as whole texts, alone or as a path of two or three.
 */
#include "protocol/cloud/names.h"

#include <algorithm>
#include <cctype>

namespace protocol {

bool IsValidKey(std::string_view key) {
    const auto isForbidden = [](unsigned char byte) { return byte == '/' || byte == '\\' || std::iscntrl(byte); };
    // The search finds nothing in an empty key either, so that counts as blank too.
    const bool isBlank = key.find_first_not_of(' ') == std::string_view::npos;
    return !isBlank && key.size() <= k_maxKeyBytes && key != "undefined" && key.find("..") == std::string_view::npos &&
           std::ranges::none_of(key, isForbidden);
}

bool IsValidPath(std::span<const std::string> keys) {
    return (keys.size() == 2 || keys.size() == 3) && std::ranges::all_of(keys, IsValidKey);
}

} // namespace protocol
