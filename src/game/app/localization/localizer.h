#pragma once

#include "game/core/prelude.h"

namespace platform {
class Label;
}

namespace game {

/// Shows what a key stands for, and follows the language while it is enabled.
class Localizer : public Component {
public:
    const std::string& Key() const { return m_key; }
    void SetKey(std::string key);

    void Describe(Fields& fields) override;

protected:
    virtual void OnLocalize() = 0;

private:
    void OnEnable() override;

    std::string m_key;
};

/// Fills a label, by default that of its own object.
class LocalizerText : public Localizer {
public:
    void Bind(std::string_view text);
    void Describe(Fields& fields) override;

protected:
    void OnLocalize() override;

private:
    Ref<Label> m_text;
};

class LocalizerTextWithFormat final : public LocalizerText {
public:
    void Describe(Fields& fields) override;

private:
    void OnLocalize() override;

    std::vector<std::string> m_values;
};

class LocalizerTextWithPfix final : public LocalizerText {
public:
    void Describe(Fields& fields) override;

private:
    void OnLocalize() override;

    std::string m_prefix;
    std::string m_postfix;
};

} // namespace game
