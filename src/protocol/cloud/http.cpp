/*
 * Judges response statuses and codes text for query strings. `QueryValue` leans on `EndpointOf` to
 * find where the query starts, compares names undecoded, and passes the matching value through
 * `PercentDecode`, which takes one escape or plain byte at a time.
 */
#include "protocol/cloud/http.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>

namespace protocol {
namespace {

constexpr int k_successClass = 2;
constexpr int k_statusesPerClass = 100;

bool IsUnreserved(unsigned char byte) {
    return std::isalnum(byte) || std::string_view("-._~").find(static_cast<char>(byte)) != std::string_view::npos;
}

/// The byte of the "%XX" that the text starts with, if it does.
std::optional<char> LeadingEscape(std::string_view text) {
    if (text.size() < 3 || text[0] != '%')
        return std::nullopt;
    unsigned char byte = 0;
    const char* end = text.data() + 3;
    // Both digits must be consumed: "%4G" stops after the 4 and is no escape, while "%41" gives
    // 'A'.
    if (std::from_chars(text.data() + 1, end, byte, 16).ptr != end)
        return std::nullopt;
    return static_cast<char>(byte);
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        const std::optional<char> escaped = LeadingEscape(text);
        // A '%' that starts no valid escape is kept as it stands, and '+' is not turned into a
        // space.
        decoded += escaped.value_or(text.front());
        text.remove_prefix(escaped ? 3 : 1);
    }
    return decoded;
}

} // namespace

bool HttpResponse::Succeeded() const {
    return static_cast<int>(status) / k_statusesPerClass == k_successClass;
}

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const unsigned char byte : text) {
        if (IsUnreserved(byte))
            encoded += static_cast<char>(byte);
        else
            encoded += fmt::format("%{:02X}", byte);
    }
    return encoded;
}

std::string_view EndpointOf(std::string_view target) {
    return target.substr(0, target.find('?'));
}

std::optional<std::string> QueryValue(std::string_view target, std::string_view name) {
    std::string_view rest = target.substr(EndpointOf(target).size());
    while (!rest.empty()) {
        // Drops the '?' in the first round and the '&' in later ones.
        rest.remove_prefix(1);
        const std::string_view pair = rest.substr(0, rest.find('&'));
        // The '=' must follow at once, so "reg" does not match "region=eu". The first match wins.
        if (pair.starts_with(name) && pair.substr(name.size()).starts_with('='))
            return PercentDecode(pair.substr(name.size() + 1));
        rest.remove_prefix(pair.size());
    }
    return std::nullopt;
}

} // namespace protocol
