#pragma once

#include "game/core/prelude.h"
#include "platform/ui/widgets/input_field.h"

namespace platform {
class Button;
class Image;
class Label;
} // namespace platform

namespace game {

/// The nickname's field: it takes characters one by one, never a pasted string.
class TextInputField_NoInsert final : public InputField {
protected:
    void Append(std::string_view) override {}
};

/// Lets only the characters of a nickname into the field beside it.
class LatinInputOnlyValidator final : public Component {
public:
    static char32_t ValidateInput(std::string_view text, int charIndex, char32_t addedChar);

private:
    void OnCreate() override;
};

/// The nickname editor: submitting saves the name to the profile and to the leaderboard.
class UserInfoDisplay final : public Component {
public:
    void OnSubmit(const std::string& text);

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<InputField> m_nicknameInputField;
    Ref<Image> m_imgAvatarPremiumIcon;
    Color m_premiumNicknameColor{251 / 255.0f, 209 / 255.0f, 0, 1};
    Color m_normalNicknameColor{1, 1, 1, 1};
};

/// The lobby's nickname, golden for premium players; a click opens the account.
class UserNickNameDisplay final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPremium(bool purchased);

    Ref<Label> m_txtUserNickName;
    Ref<Image> m_imgAvatarPremiumIcon;
    Color m_premiumNicknameColor{251 / 255.0f, 209 / 255.0f, 0, 1};
};

/// A button for each of the game's languages.
class LanguageSwitcherDisplay final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    Ref<Button> m_btnEnglish;
    Ref<Button> m_btnSpanish;
    Ref<Button> m_btnHindi;
    Ref<Button> m_btnPortuguese;
    Ref<Button> m_btnIndonesian;
};

/// The options button and its drop menu: settings, the leaderboard and the links.
class MainMenuDropOptionsDisplay final : public Component {
public:
    void HideDropMenuBlock();
    void OnBtnBlock();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override { HideDropMenuBlock(); }
    void OnDisable() override { HideDropMenuBlock(); }
    void ToggleDropMenu();

    Ref<GameObject> m_dropMenuRoot;
    Ref<Button> m_btnSettings;
    Ref<Button> m_btnMail;
    Ref<Button> m_btnGames;
    Ref<Button> m_btnLeaders;
    Ref<Button> m_btnBlock;
    Ref<Button> m_btn;
};

} // namespace game
