#pragma once

#include <string>
#include <string_view>

namespace game::ExtensionString {

/// "1 234 567"
std::string ToMoneyString(int value);
std::string RemoveHtmlTags(std::string_view input);

/// Latin letters, punctuation and the decimal digits of any script; not the space.
bool IsValidCharacterNickname(char32_t addedChar);
/// Drops the characters that a nickname may not hold, and then any tags.
std::string CheckAndFixNotValidNicknameString(std::string_view input);

} // namespace game::ExtensionString
