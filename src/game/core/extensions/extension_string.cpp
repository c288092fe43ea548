/*
 * Formats whole amounts, strips tags from text and filters nicknames. The nickname filter first
 * drops refused characters one UTF-16 unit at a time and then hands the rest to the tag remover.
 */
#include "game/core/extensions/extension_string.h"

#include "game/core/prelude.h"
#include "platform/base/format.h"

namespace game::ExtensionString {
namespace {

/// The zero of each run of ten decimal digits beyond ASCII that fits into one UTF-16 unit.
constexpr char16_t k_digitZeroes[] = {0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
                                      0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090,
                                      0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40,
                                      0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10};

// Each table entry covers ten consecutive characters, such as 0x0660 to 0x0669. ASCII digits are
// not in the table; the nickname check accepts them as visible ASCII.
bool IsDecimalDigit(char32_t character) {
    return std::ranges::any_of(k_digitZeroes,
                               [=](char32_t zero) { return character >= zero && character <= zero + 9; });
}

} // namespace

std::string ToMoneyString(int value) {
    return ReplaceAll(FormatNumber(value, "N0"), ",", " ");
}

std::string RemoveHtmlTags(std::string_view input) {
    std::string result;
    while (!input.empty()) {
        // A tag does not run over a line's end.
        const std::size_t end = input.front() == '<' ? input.find_first_of(">\n") : input.npos;
        // A "<" that meets a line feed or the end of the text before any ">" is kept as plain
        // text: "a<b" stays whole, while "a<i>b" becomes "ab".
        const bool isTag = end != input.npos && input[end] == '>';
        if (!isTag)
            result += input.front();
        input.remove_prefix(isTag ? end + 1 : 1);
    }
    return result;
}

bool IsValidCharacterNickname(char32_t addedChar) {
    const bool isVisibleAscii = addedChar >= '!' && addedChar <= '~';
    return isVisibleAscii || (addedChar >= U'À' && addedChar <= U'ÿ') || IsDecimalDigit(addedChar);
}

std::string CheckAndFixNotValidNicknameString(std::string_view input) {
    // A character beyond 16 bits arrives as two surrogates, and since neither lies in an accepted
    // range, both are dropped.
    std::u16string units = ToUtf16(input);
    std::erase_if(units, std::not_fn(IsValidCharacterNickname));
    // Tags go last because dropping characters can create them: "<b\n>" is no tag until its line
    // feed is gone.
    return RemoveHtmlTags(ToUtf8(units));
}

} // namespace game::ExtensionString
