#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

constexpr char32_t k_replacementCharacter = 0xFFFD;

/// Takes one code point off the front of a non-empty text; a bad sequence gives the replacement character.
char32_t TakeCodePoint(std::string_view& utf8);
void AppendCodePoint(std::string& utf8, char32_t codePoint);

/// Visits a text as UTF-16 units, which is what stable hashes and id lengths count.
template <typename Visit>
void ForEachUtf16Unit(std::string_view utf8, Visit&& visit) {
    while (!utf8.empty()) {
        const char32_t codePoint = TakeCodePoint(utf8);
        if (codePoint < 0x10000) {
            visit(static_cast<char16_t>(codePoint));
        } else {
            visit(static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
            visit(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
        }
    }
}

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
std::size_t Utf16Length(std::string_view utf8);
/// The text with every bad sequence replaced.
std::string ToValidUtf8(std::string_view bytes);

std::string_view Trim(std::string_view text);
bool IsBlank(std::string_view text);
/// Keeps empty pieces; the pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Case changes cover ASCII and Latin-1, which is every cased letter of the game's languages.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// These accept the whole text or nothing, whatever the locale.
std::optional<std::int64_t> ParseInteger(std::string_view text);
std::optional<double> ParseNumber(std::string_view text);

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

/// A map that is searched by `string_view` without allocating.
template <typename T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

} // namespace platform
