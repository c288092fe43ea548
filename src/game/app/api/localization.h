#pragma once

#include "game/app/api/system_language.h"
#include "game/core/prelude.h"
#include "platform/base/format.h"

namespace platform {
class Sprite;
}

namespace game {

/// Some of a language's texts, so that each area of the game can keep its own in a file.
struct TranslationTable final : DataAsset {
    TextMap<std::string> texts;

    void Describe(Fields& fields) override { fields.Required("texts", texts); }
};

/// One language.
struct DataTranslation final : DataAsset {
    SystemLanguageEx language = SystemLanguageEx::English;
    /// Two letters, as the system and the command line name it.
    std::string code;
    /// Other languages that this one serves.
    std::vector<SystemLanguageEx> aliases;
    std::vector<const TranslationTable*> tables;
    std::vector<const Sprite*> sprites;

    const std::string* FindText(std::string_view key) const;
    const Sprite* FindSprite(std::string_view name) const;

    void Describe(Fields& fields) override;
    /// No key may be in two tables.
    void Validate() const override;
};

/// The asset "Localization". The first language is the default.
struct DataLocalization final : DataAsset {
    std::vector<const DataTranslation*> translations;

    const DataTranslation& Default() const { return *translations.front(); }
    void Describe(Fields& fields) override;
};

/// The current language. It starts as the setting "language", else the player's last choice, else the system's.
class Localization {
public:
    Event<> OnLocalize;

    Localization();

    std::span<const DataTranslation* const> Translations() const { return m_config.translations; }
    const DataTranslation& Translation() const { return *m_translation; }

    /// The player's choice, which is remembered. A language that the game lacks gives the default.
    void Set(SystemLanguageEx language);
    /// By a `SystemLanguageEx` name in any letter case.
    void Set(std::string_view name);

    /// A key without a text is shown as it is.
    std::string Translate(std::string_view key) const;
    template <typename... Args>
    std::string Translate(std::string_view key, const Args&... arguments) const {
        return FormatPattern(Translate(key), arguments...);
    }
    const Sprite* TranslateSprite(std::string_view name) const { return m_translation->FindSprite(name); }

private:
    const DataTranslation& Find(SystemLanguageEx language) const;

    const DataLocalization& m_config;
    const DataTranslation* m_translation;
};

/// Short for `Game::Localization().Translate`.
template <typename... Args>
std::string Translate(std::string_view key, const Args&... arguments) {
    return Service<Localization>().Translate(key, arguments...);
}

} // namespace game
