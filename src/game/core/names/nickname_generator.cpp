/*
 * Builds player names from a random adjective and noun, with or without a number, and picks bot
 * names from a list. The words live in a shared service that is filled on first use, the bot names
 * in one that is filled by its constructor. Without usable words the player names fall back to
 * fixed ones, whereas a bot list without names throws.
 */
#include "game/core/names/nickname_generator.h"

#include "game/core/prelude.h"

namespace game {
namespace {

struct NamesData {
    std::vector<std::string> adjectives;
    std::vector<std::string> nouns;

    // The two lists count as one unit: if either is empty, both kinds of word use their fallback.
    bool IsComplete() const { return !adjectives.empty() && !nouns.empty(); }

    void Describe(Fields& fields) {
        fields.Optional("adjectives", adjectives);
        fields.Optional("nouns", nouns);
    }
};

NamesData LoadNames() {
    const TextAsset* asset = LoadAsset<TextAsset>("names_dictionary");
    if (!asset) {
        LogError("names_dictionary.json not found in Resources folder!");
        return {};
    }
    try {
        auto names = FromJson<NamesData>(asset->text);
        // An incomplete dictionary is logged but still returned; PickWord checks it again and
        // takes the fallback.
        if (!names.IsComplete())
            LogError("Invalid names_dictionary.json format!");
        return names;
    } catch (const DataError& error) {
        LogError("Failed to parse names_dictionary.json: {}", error.what());
        return {};
    }
}

std::string PickWord(std::vector<std::string> NamesData::* words, const char* fallback) {
    NamesData& names = Service<NamesData>();
    // Completeness doubles as the mark of being loaded, so a failed load is tried and logged again
    // for every word. One simple nickname without a dictionary logs two errors.
    if (!names.IsComplete())
        names = LoadNames();
    return names.IsComplete() ? Rng().Pick(names.*words) : fallback;
}

std::string WithNumber(std::string nickname, int min, int max) {
    return nickname + std::to_string(Rng().Range(min, max));
}

struct BotNames {
    std::vector<std::string> names;

    BotNames() {
        // Treating each carriage return as a line end handles any style of line break; the blank
        // lines that "\r\n" leaves behind are skipped below.
        const std::string text = ReplaceAll(RequireAsset<TextAsset>("bot_nicknames").text, "\r", "\n");
        for (const std::string_view line : Split(text, '\n'))
            if (!IsBlank(line))
                names.emplace_back(Trim(line));
        // Ensures that GetRandomBotNickname has at least one name to pick from.
        if (names.empty())
            throw DataError("bot_nicknames holds no name");
    }
};

} // namespace

std::string NicknameGenerator::GetRandomAdjective() {
    return PickWord(&NamesData::adjectives, "Storm");
}

std::string NicknameGenerator::GetRandomNoun() {
    return PickWord(&NamesData::nouns, "Player");
}

std::string NicknameGenerator::GetSimpleNickname() {
    // A separate statement fixes the order of the two draws, because the operands of + may be
    // evaluated in either order.
    const std::string adjective = GetRandomAdjective();
    return adjective + GetRandomNoun();
}

std::string NicknameGenerator::GetRandomNickname() {
    return WithNumber(GetSimpleNickname(), 10, 99);
}

std::string NicknameGenerator::GetNicknameWithNumber() {
    return WithNumber(GetSimpleNickname(), 1, 10000);
}

std::vector<std::string> NicknameGenerator::GenerateMultipleNicknames(int count) {
    std::vector<std::string> nicknames;
    // Each name is drawn on its own, so duplicates can occur. A count of zero or less gives an
    // empty list.
    std::generate_n(std::back_inserter(nicknames), count, GetRandomNickname);
    return nicknames;
}

const std::vector<std::string>& BotNicknameGenerator::BotNicknames() {
    return Service<BotNames>().names;
}

std::string BotNicknameGenerator::GetRandomBotNickname() {
    return Rng().Pick(BotNicknames());
}

} // namespace game
