/*
 * Puts translated text into labels and redoes it when the language changes. Enabling a component
 * or setting its key leads to the virtual OnLocalize, where each text class translates the key,
 * shapes the result in its own way and hands it to Bind.
 */
#include "game/app/localization/localizer.h"

#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "platform/ui/text/label.h"

namespace game {

void Localizer::Describe(Fields& fields) {
    fields.Optional("key", m_key);
    // Only the first translation is searched, and an empty key passes unchecked.
    if (fields.IsReading() && !m_key.empty())
        fields.Check(Game::Localization().Translations().front()->FindText(m_key),
                     fmt::format("there is no text for the key '{}'", m_key));
}

void Localizer::SetKey(std::string key) {
    m_key = std::move(key);
    OnLocalize();
}

void Localizer::OnEnable() {
    WhileEnabled(Game::Localization().OnLocalize, &Localizer::OnLocalize);
    // Run at once as well, because language changes made while disabled were not heard.
    OnLocalize();
}

void LocalizerText::Describe(Fields& fields) {
    Localizer::Describe(fields);
    fields.Optional("text", m_text);
}

void LocalizerText::Bind(std::string_view text) {
    (m_text ? *m_text : Object().Require<Label>()).SetText(std::string(text));
}

void LocalizerText::OnLocalize() {
    Bind(Translate(Key()));
}

void LocalizerTextWithFormat::Describe(Fields& fields) {
    LocalizerText::Describe(fields);
    fields.Optional("values", m_values);
}

void LocalizerTextWithFormat::OnLocalize() {
    const std::vector<PatternValue> values(m_values.begin(), m_values.end());
    Bind(FormatPatternWith(Translate(Key()), values));
}

void LocalizerTextWithPfix::Describe(Fields& fields) {
    LocalizerText::Describe(fields);
    fields.Optional("prefix", m_prefix);
    fields.Optional("postfix", m_postfix);
}

void LocalizerTextWithPfix::OnLocalize() {
    // With prefix "+" and postfix "!", the text "Gold" is shown as "+Gold!".
    Bind(m_prefix + Translate(Key()) + m_postfix);
}

} // namespace game
