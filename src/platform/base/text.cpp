/*
 * Converts, compares, cuts and parses UTF-8 text. Conversions from UTF-8 and case changes decode
 * one code point at a time, so malformed input yields replacement characters instead of an error.
 * Trimming and splitting work on bytes and return views, which are valid only as long as the
 * caller's text.
 */
#include "platform/base/text.h"

#include <bit>
#include <charconv>

namespace platform {
namespace {

constexpr char32_t k_caseDistance = 'a' - 'A';

bool IsSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

bool IsUpper(char32_t letter) {
    return (letter >= 'A' && letter <= 'Z') || (letter >= U'À' && letter <= U'Þ' && letter != U'×');
}

template <typename Map>
std::string MapCodePoints(std::string_view text, Map map) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty())
        AppendCodePoint(result, map(TakeCodePoint(text)));
    return result;
}

template <typename T>
std::optional<T> Parse(std::string_view text) {
    // from_chars refuses a leading plus, so one is dropped here. "+-5" keeps its plus and fails
    // instead of being read as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

} // namespace

char32_t TakeCodePoint(std::string_view& utf8) {
    const auto lead = static_cast<unsigned char>(utf8.front());
    utf8.remove_prefix(1);
    // The leading one bits give the length: none for ASCII, 2 to 4 for a longer sequence. A single
    // one marks a stray trailing byte.
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4)
        return k_replacementCharacter;

    char32_t codePoint = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks a sequence is left in place: E2 82 41 gives a replacement character
        // and then the letter A.
        if (utf8.empty() || (utf8.front() & 0xC0) != 0x80)
            return k_replacementCharacter;
        codePoint = codePoint << 6 | (utf8.front() & 0x3F);
        utf8.remove_prefix(1);
    }
    // A value that would fit a shorter form is refused: C0 80 decodes to 0, below the 0x80 that
    // two bytes must reach.
    constexpr char32_t smallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool isValid = codePoint >= smallestOfLength[length] && codePoint <= 0x10FFFF && !IsSurrogate(codePoint);
    return isValid ? codePoint : k_replacementCharacter;
}

void AppendCodePoint(std::string& utf8, char32_t codePoint) {
    if (codePoint < 0x80) {
        utf8 += static_cast<char>(codePoint);
        return;
    }
    const int trailing = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    // The shift leaves the length marker in the low byte: C0, E0 or F0. For U+00E9 that is C0 with
    // 3, giving C3, and the loop adds A9.
    utf8 += static_cast<char>(0xFF80 >> trailing | codePoint >> (6 * trailing));
    for (int i = trailing - 1; i >= 0; --i)
        utf8 += static_cast<char>(0x80 | (codePoint >> (6 * i) & 0x3F));
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string result;
    ForEachUtf16Unit(utf8, [&](char16_t unit) { result += unit; });
    return result;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string result;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t codePoint = utf16[i];
        const bool isPair = (codePoint & 0xFC00) == 0xD800 && i + 1 < utf16.size() && (utf16[i + 1] & 0xFC00) == 0xDC00;
        // D83D DE00 gives 0x10000 + 0xF600, or U+1F600; the increment skips the second half.
        if (isPair)
            codePoint = 0x10000 + ((codePoint & 0x3FF) << 10 | (utf16[++i] & 0x3FF));
        AppendCodePoint(result, IsSurrogate(codePoint) ? k_replacementCharacter : codePoint);
    }
    return result;
}

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t length = 0;
    ForEachUtf16Unit(utf8, [&](char16_t) { ++length; });
    return length;
}

std::string ToValidUtf8(std::string_view bytes) {
    return MapCodePoints(bytes, [](char32_t codePoint) { return codePoint; });
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view whiteSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(whiteSpace);
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t end = 0; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        pieces.push_back(text.substr(0, end));
    pieces.push_back(text);
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // Replacements are not searched again: "aa" to "a" turns "aaa" into "aa". An empty search text
    // would match forever, so it leaves the text unchanged.
    for (std::size_t at = 0; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size()))
        result.append(text.substr(0, at)).append(to);
    return result.append(text);
}

std::string ToLower(std::string_view text) {
    return MapCodePoints(text, [](char32_t c) { return IsUpper(c) ? c + k_caseDistance : c; });
}

std::string ToUpper(std::string_view text) {
    // Below 32 the subtraction wraps to a huge value, which is no upper-case letter.
    return MapCodePoints(text, [](char32_t c) { return IsUpper(c - k_caseDistance) ? c - k_caseDistance : c; });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Case changes keep the byte length of valid text, so unequal sizes settle the answer without
    // copying.
    return a.size() == b.size() && ToLower(a) == ToLower(b);
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    return Parse<std::int64_t>(text);
}

std::optional<double> ParseNumber(std::string_view text) {
    return Parse<double>(text);
}

} // namespace platform
