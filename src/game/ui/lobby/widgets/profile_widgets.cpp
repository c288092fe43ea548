/*
 * Connects the profile widgets of the lobby to the user's profile, the localization and the UI
 * manager. Describe binds the widget references, and the lifecycle methods then subscribe to
 * events with `this` as the key, so that RemoveAll(this) can take the handlers off again. Nickname
 * and premium state flow from the profile's observable values into labels, icons and colors, while
 * a submitted nickname flows back through OnSubmit to the profile and the remote profile. The drop
 * menu keeps no flag of its own: the active state of its root object decides whether it is open.
 */
#include "game/ui/lobby/widgets/profile_widgets.h"

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/backend/api/remote_profile_manager.h"
#include "game/core/extensions/extension_string.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "platform/input/desktop.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

// The core handle is tested first. The OnDisable methods ask this before they touch Profile(),
// because disabling also happens during shutdown.
bool Quitting() {
    return !Game::HasCoreHandle() || World::Get().IsQuitting();
}

// Empty text counts as blank too, because nothing is found in it. Only these six ASCII characters
// are spaces here: " \t" is blank, " a" is not.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

} // namespace

// Judges the added character alone and ignores the text and the position, so it sets no limit on
// length. A refused character comes back as U'\0'.
char32_t LatinInputOnlyValidator::ValidateInput(std::string_view, int, char32_t addedChar) {
    return ExtensionString::IsValidCharacterNickname(addedChar) ? addedChar : U'\0';
}

// Filters only a TextInputField_NoInsert; a plain InputField gets no filter from here.
void LatinInputOnlyValidator::OnCreate() {
    if (auto* field = Object().Find<TextInputField_NoInsert>())
        field->AddFilter(&LatinInputOnlyValidator::ValidateInput);
}

// ---------------------------------------------------------------------------------------------------------------------

void UserInfoDisplay::Describe(Fields& fields) {
    // The required reference is used without a test later on; the optional icon is tested for null
    // before each use.
    fields.Required("nicknameInputField", m_nicknameInputField);
    fields.Optional("imgAvatarPremiumIcon", m_imgAvatarPremiumIcon);
    fields.Optional("m_premiumNicknameColor", m_premiumNicknameColor);
    fields.Optional("m_normalNicknameColor", m_normalNicknameColor);
}

void UserInfoDisplay::OnEnable() {
    UserProfile& profile = Profile();
    m_nicknameInputField->SetTextSilently(profile.Nickname.Value());
    profile.Nickname.OnChangedEvent.Add(
        this, [this](const std::string& nickname) { m_nicknameInputField->SetTextSilently(nickname); });
    m_nicknameInputField->OnSubmitEvent.Add(this, &UserInfoDisplay::OnSubmit);
    // Premium is read once at each enabling. Nothing here subscribes to it, so OnDisable has only
    // the nickname to release on the profile.
    const bool premium = profile.PremiumPurchased.Value();
    if (m_imgAvatarPremiumIcon)
        m_imgAvatarPremiumIcon->Object().SetActive(premium);
    m_nicknameInputField->TextLabel().SetColor(premium ? m_premiumNicknameColor : m_normalNicknameColor);
}

void UserInfoDisplay::OnDisable() {
    m_nicknameInputField->OnSubmitEvent.RemoveAll(this);
    if (!Quitting())
        Profile().Nickname.OnChangedEvent.RemoveAll(this);
}

// Tags are stripped before the blank test, so a name made of nothing but markup is refused as
// well. A refused name changes nothing in the profile, and the field goes back to the stored one.
void UserInfoDisplay::OnSubmit(const std::string& text) {
    const std::string nickname = ExtensionString::RemoveHtmlTags(text);
    if (IsBlank(nickname)) {
        m_nicknameInputField->SetText(Profile().Nickname.Value());
        return;
    }
    Profile().Nickname.SetValue(nickname, true, true);
    // Sends the value read back from the profile, so the remote side gets what the profile really
    // holds.
    RemoteProfileManager::UpdateNickname(Profile().Nickname.Value());
}

// ---------------------------------------------------------------------------------------------------------------------

void UserNickNameDisplay::Describe(Fields& fields) {
    fields.Required("txtUserNickName", m_txtUserNickName);
    fields.Optional("imgAvatarPremiumIcon", m_imgAvatarPremiumIcon);
}

// The click does not depend on the profile, so it is wired at the start and not in OnEnable, where
// each new showing would add another handler.
void UserNickNameDisplay::OnStart() {
    if (auto* button = Object().Find<Button>())
        button->OnClickEvent.Add(this, [] { UI().Show<IAccountScreen>(/*instantly=*/false); });
}

// Changes made while the widget was disabled reached no handler here, so after subscribing it also
// applies the current nickname and premium state by hand.
void UserNickNameDisplay::OnEnable() {
    UserProfile& profile = Profile();
    profile.Nickname.OnChangedEvent.Add(
        this, [this](const std::string& nickname) { m_txtUserNickName->SetPlainText(nickname); });
    profile.PremiumPurchased.OnChangedEvent.Add(this, &UserNickNameDisplay::OnPremium);
    m_txtUserNickName->SetPlainText(profile.Nickname.Value());
    OnPremium(profile.PremiumPurchased.Value());
}

void UserNickNameDisplay::OnDisable() {
    if (Quitting())
        return;
    Profile().Nickname.OnChangedEvent.RemoveAll(this);
    Profile().PremiumPurchased.OnChangedEvent.RemoveAll(this);
}

// Serves both as the handler of the change and as the first update from OnEnable. The premium
// color is not listed in Describe, so the default from the class applies; other players get plain
// white.
void UserNickNameDisplay::OnPremium(bool purchased) {
    if (m_imgAvatarPremiumIcon)
        m_imgAvatarPremiumIcon->Object().SetActive(purchased);
    m_txtUserNickName->SetColor(purchased ? m_premiumNicknameColor : Color{1, 1, 1, 1});
}

// ---------------------------------------------------------------------------------------------------------------------

void LanguageSwitcherDisplay::Describe(Fields& fields) {
    fields.Required("btnEnglish", m_btnEnglish);
    fields.Required("btnSpanish", m_btnSpanish);
    fields.Required("btnHindi", m_btnHindi);
    fields.Required("btnPortuguese", m_btnPortuguese);
    fields.Required("btnIndonesian", m_btnIndonesian);
}

// The array is gone when OnStart returns, so each handler captures its language by value. The
// buttons are used without a null test, which is why Describe requires them all. A further
// language needs a field, a line in Describe and a pair here.
void LanguageSwitcherDisplay::OnStart() {
    const std::pair<Button*, SystemLanguageEx> buttons[] = {
        {m_btnEnglish.Get(), SystemLanguageEx::English},       {m_btnSpanish.Get(), SystemLanguageEx::Spanish},
        {m_btnHindi.Get(), SystemLanguageEx::Hindi},           {m_btnPortuguese.Get(), SystemLanguageEx::Portuguese},
        {m_btnIndonesian.Get(), SystemLanguageEx::Indonesian},
    };
    for (const auto& [button, language] : buttons)
        button->OnClickEvent.Add(this, [language] { Game::Localization().Set(language); });
}

// ---------------------------------------------------------------------------------------------------------------------

void MainMenuDropOptionsDisplay::Describe(Fields& fields) {
    fields.Required("dropMenuRoot", m_dropMenuRoot);
    fields.Optional("btnSettings", m_btnSettings);
    fields.Optional("btnMail", m_btnMail);
    fields.Optional("btnGames", m_btnGames);
    fields.Optional("btnLeaders", m_btnLeaders);
    fields.Optional("btnBlock", m_btnBlock);
}

void MainMenuDropOptionsDisplay::OnCreate() {
    // This is the button on the widget's own object, found at run time and not bound by Describe,
    // so it may be null.
    m_btn = Object().Find<Button>();
    if (m_btnSettings)
        m_btnSettings->OnClickEvent.Add(this, [] { UI().Show<ISettingsScreen>(/*instantly=*/true); });
    if (m_btnLeaders)
        m_btnLeaders->OnClickEvent.Add(this, [] { UI().Show<IPlayersRatingScreen>(/*instantly=*/true); });
    // The options button opens and closes the menu; settings are one of its entries.
    if (m_btn)
        m_btn->OnClickEvent.Add(this, &MainMenuDropOptionsDisplay::ToggleDropMenu);
    if (m_btnBlock) {
        // The blocker starts in the same state as the menu, and ToggleDropMenu and
        // HideDropMenuBlock keep the two together from then on.
        m_btnBlock->Object().SetActive(m_dropMenuRoot->IsActiveSelf());
        m_btnBlock->OnClickEvent.Add(this, &MainMenuDropOptionsDisplay::OnBtnBlock);
    }
    // A link that is not configured leaves its entry out, rather than offer one that does nothing.
    const auto wireLink = [this](const Ref<Button>& button, const std::string& link) {
        if (!button)
            return;
        button->Object().SetActive(!link.empty());
        // The lambda refers to the caller's string, not to a copy, and reads it at the click. Pass
        // only strings that outlive the button's handler, as those of the config must; a temporary
        // would dangle.
        button->OnClickEvent.Add(this, [&link] { Service<Desktop>().OpenLink(link); });
    };
    wireLink(m_btnMail, Game::Config().contactUs);
    wireLink(m_btnGames, Game::Config().gamesUrl);
}

void MainMenuDropOptionsDisplay::ToggleDropMenu() {
    const bool open = !m_dropMenuRoot->IsActiveSelf();
    m_dropMenuRoot->SetActive(open);
    if (m_btnBlock)
        m_btnBlock->Object().SetActive(open);
}

// Runs at both enabling and disabling, so the menu never appears already open when the widget
// comes back.
void MainMenuDropOptionsDisplay::HideDropMenuBlock() {
    m_dropMenuRoot->SetActive(false);
    if (m_btnBlock)
        m_btnBlock->Object().SetActive(false);
}

// Raises the options button's own click, so that its other listeners hear of the closing too. The
// test for an open menu matters, since the same click would open a closed one.
void MainMenuDropOptionsDisplay::OnBtnBlock() {
    if (m_dropMenuRoot->IsActiveSelf() && m_btn)
        m_btn->OnClickEvent();
}

} // namespace game
