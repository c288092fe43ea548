#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {

/// A name from a peer, cut down to one short line of printable ASCII. The `{:?}` of fmt 9 cannot do this job: it reads
/// past the end of text that is not valid UTF-8.
inline std::string Loggable(std::string_view name) {
    constexpr size_t maxLength = 64;
    std::string text(name.substr(0, maxLength));
    std::ranges::replace_if(text, [](char letter) { return letter < ' ' || letter > '~'; }, '?');
    return text;
}

} // namespace platform
