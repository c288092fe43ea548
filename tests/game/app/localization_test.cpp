/*
 * Checks the translations as data and then as the player meets them. The data test compares keys
 * and numbered places between the default language and the others, in both directions. The other
 * tests set a language through the game and read the result back, after a restart or on a label.
 */
#include <regex>
#include <set>

#include "game/app/api/localization.h"
#include "game/support/game_test.h"
#include "platform/ui/text/label.h"

namespace game {
namespace {

using LocalizationTest = GameTest;

// The pattern stops after the digits, so "{0}" and "{0:x}" both yield "{0". A set ignores order
// and repetition, which lets a translation move or repeat a place.
std::set<std::string> PlacesIn(const std::string& text) {
    static const std::regex place(R"(\{\d+)");
    return {std::sregex_token_iterator(text.begin(), text.end(), place), std::sregex_token_iterator()};
}

// Walks the model's keys only, so a key that just the language has goes unnoticed until the caller
// swaps the arguments.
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

TEST_F(LocalizationTest, EveryLanguageHasTheSameKeysAndPlaces) {
    const auto& localization = RequireAsset<DataLocalization>("Localization");
    ASSERT_EQ(localization.translations.size(), 5u);
    for (const DataTranslation* language : localization.translations) {
        ExpectAllTextsIn(*language, localization.Default());
        ExpectAllTextsIn(localization.Default(), *language);
    }
}

TEST_F(LocalizationTest, TheChosenLanguageOutlastsARestartAndAMissingOneGivesEnglish) {
    // The odd capitals are deliberate input: the name must still select Spanish after the restart.
    Game::Localization().Set("sPANISH");
    Restart();
    EXPECT_EQ(Translate("round", 2), "Ronda 2");
    EXPECT_EQ(Translate("no_such_key"), "no_such_key");
    Game::Localization().Set(SystemLanguageEx::Finnish);
    EXPECT_EQ(Translate("round", 2), "Round 2");
}

TEST_F(LocalizationTest, ALabelFollowsTheLanguageWhileItIsEnabled) {
    GameObject& object = InstantiateYaml("{Label: {}, LocalizerText: {key: play}}");
    const Label& label = object.Require<Label>();
    Game::Localization().Set(SystemLanguageEx::Portuguese);
    EXPECT_EQ(label.Text(), "Jogar");
    // A disabled label keeps its old text through a language change and catches up once it is
    // enabled again.
    object.SetActive(false);
    Game::Localization().Set(SystemLanguageEx::Indonesian);
    EXPECT_EQ(label.Text(), "Jogar");
    object.SetActive(true);
    EXPECT_EQ(label.Text(), "Main");
}

} // namespace
} // namespace game
