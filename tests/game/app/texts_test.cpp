/*
 * Compares the translations in the "Localization" asset with its default language. Both directions
 * are checked, for missing keys and for numbered places that differ.
 */
#include <regex>
#include <set>

#include "game/app/api/localization.h"
#include "game/support/game_test.h"

namespace game {
namespace {

using TextsTest = GameTest;

// Collects the opening brace and digits of each place, so "{1} of {0}" and "{0} / {1}" count as
// equal.
std::set<std::string> PlacesIn(const std::string& text) {
    static const std::regex place(R"(\{\d+)");
    return {std::sregex_token_iterator(text.begin(), text.end(), place), std::sregex_token_iterator()};
}

// Reports keys of the model that the language lacks, but not the reverse, hence the two calls with
// swapped arguments below.
void ExpectAllTextsIn(const DataTranslation& language, const DataTranslation& model) {
    for (const TranslationTable* table : model.tables) {
        for (const auto& [key, text] : table->texts) {
            const std::string* translated = language.FindText(key);
            if (translated)
                EXPECT_EQ(PlacesIn(*translated), PlacesIn(text)) << language.code << ": " << key;
            else
                ADD_FAILURE() << language.code << " lacks " << key;
        }
    }
}

TEST_F(TextsTest, EveryLanguageHasTheSameKeysAndPlaces) {
    const auto& localization = RequireAsset<DataLocalization>("Localization");
    ASSERT_EQ(localization.translations.size(), 5u);
    for (const DataTranslation* language : localization.translations) {
        ExpectAllTextsIn(*language, localization.Default());
        ExpectAllTextsIn(localization.Default(), *language);
    }
}

} // namespace
} // namespace game
