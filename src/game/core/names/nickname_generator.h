#pragma once

#include <string>
#include <vector>

namespace game {

/// Names for new players, from the text "names_dictionary".
namespace NicknameGenerator {

std::string GetRandomAdjective();
std::string GetRandomNoun();
std::string GetSimpleNickname();
/// With two digits.
std::string GetRandomNickname();
/// With up to four.
std::string GetNicknameWithNumber();
std::vector<std::string> GenerateMultipleNicknames(int count);

} // namespace NicknameGenerator

/// Names for bots, from the lines of the text "bot_nicknames".
namespace BotNicknameGenerator {

const std::vector<std::string>& BotNicknames();
std::string GetRandomBotNickname();

} // namespace BotNicknameGenerator

} // namespace game
