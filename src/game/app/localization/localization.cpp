/*
 * Picks the language of the game and turns keys into texts. The constructor chooses a translation
 * by its code, and Set changes it later, saves the choice and announces it through OnLocalize.
 * Translate then searches the tables of the current translation. The default translation stands in
 * when a language is not found, and the key itself when a text is not.
 */
#include "game/app/api/localization.h"

#include "platform/device/launch_settings.h"
#include "platform/device/preferences.h"
#include "platform/device/system_info.h"
#include "platform/ui/graphics/sprite.h"

namespace game {
namespace {

constexpr const char* k_languagePrefsKey = "application_localization_language";

} // namespace

void DataTranslation::Describe(Fields& fields) {
    fields.Required("language", language);
    fields.Required("code", code);
    fields.Optional("aliases", aliases);
    fields.Required("tables", tables);
    fields.Optional("sprites", sprites);
}

const std::string* DataTranslation::FindText(std::string_view key) const {
    // Tables are searched in order and the first hit wins. Null means that no table has the key,
    // while an empty text still counts as found.
    for (const TranslationTable* table : tables)
        if (const auto found = table->texts.find(key); found != table->texts.end())
            return &found->second;
    return nullptr;
}

const Sprite* DataTranslation::FindSprite(std::string_view name) const {
    const auto found = std::ranges::find(sprites, name, &Sprite::Name);
    return found == sprites.end() ? nullptr : *found;
}

void DataTranslation::Validate() const {
    for (const TranslationTable* table : tables)
        for (const auto& [key, text] : table->texts)
            if (FindText(key) != &text)
                throw DataError(fmt::format("{} gives the key '{}' a second time", table->Name(), key));
}

void DataLocalization::Describe(Fields& fields) {
    fields.Required("translations", translations);
    fields.Check(!translations.empty(), "there must be a language");
}

Localization::Localization()
    : m_config(RequireAsset<DataLocalization>("Localization")), m_translation(&m_config.Default()) {
    // A language in the launch settings beats the saved one, and the saved one beats the system's.
    const std::string code =
        Service<LaunchSettings>().Get("language", Service<Preferences>().GetText(k_languagePrefsKey, SystemLanguage()));
    // Only exact codes match here, aliases play no part, and an unknown code leaves the default
    // set above.
    if (const auto found = std::ranges::find(m_config.translations, code, &DataTranslation::code);
        found != m_config.translations.end())
        m_translation = *found;
}

void Localization::Set(SystemLanguageEx language) {
    m_translation = &Find(language);
    // Saves the code of the translation in use, not the language asked for, so a language reached
    // through an alias is found directly at the next start.
    Service<Preferences>().Set(k_languagePrefsKey, m_translation->code);
    OnLocalize();
}

void Localization::Set(std::string_view name) {
    const auto languages = EnumValues<SystemLanguageEx>();
    const auto found =
        std::ranges::find_if(languages, [&](auto language) { return EqualsIgnoreCase(EnumName(language), name); });
    // An unknown name becomes the default's language and takes the same path, so that fallback is
    // saved and announced as well.
    Set(found == languages.end() ? m_config.Default().language : *found);
}

/// The language itself wins over any alias, and of several aliases the last.
const DataTranslation& Localization::Find(SystemLanguageEx language) const {
    const DataTranslation* alias = nullptr;
    for (const DataTranslation* translation : m_config.translations) {
        // Returns at once, even if an earlier translation listed the language as an alias. The
        // alias is only remembered, since an exact match may still follow.
        if (translation->language == language)
            return *translation;
        if (std::ranges::count(translation->aliases, language) > 0)
            alias = translation;
    }
    if (!alias)
        LogInfo("Language {} not found, set default {}", EnumName(language), EnumName(m_config.Default().language));
    return alias ? *alias : m_config.Default();
}

std::string Localization::Translate(std::string_view key) const {
    if (const std::string* text = m_translation->FindText(key))
        return *text;
    // An empty key is returned as an empty text without a warning.
    if (!key.empty())
        LogWarning("Translation for key [{}] was not found, the value of the key itself is used", key);
    return std::string(key);
}

} // namespace game
