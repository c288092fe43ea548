/*
 * Shows the player's id and lifetime statistics and adapts the shared lobby scene to this screen
 * while it is open. Enabling saves the scene settings it is about to change, applies its own
 * offsets scaled to the aspect ratio, subscribes to login and profile changes and fills the
 * labels. Disabling puts the scene back. The free functions turn the raw counts into the ratio
 * texts and define what a zero divisor means.
 */
#include "game/ui/lobby/account/account_screen.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/audio_names.h"
#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "game/backend/api/login_data.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/ui_manager.h"
#include "platform/input/desktop.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

LoginData& Login() {
    return Game::CoreHandle().Session().LoginData;
}

} // namespace

std::string AccountRatioText(float value) {
    // Halves go away from zero, as the statistics have always been shown.
    const double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
    std::string text = fmt::format("{:.1f}", rounded);
    std::ranges::replace(text, '.', ',');
    return text;
}

// The casts avoid an integer division. 3 headshots in 12 kills give 25, and 5 in 4 are held at
// 100.
float HeadshotPercent(int headshots, int kills) {
    if (kills != 0)
        return std::clamp(static_cast<float>(headshots) / static_cast<float>(kills), 0.0f, 1.0f) * 100.0f;
    return headshots != 0 ? 100.0f : 0.0f;
}

// 7 to 2 gives 3.5. With no divisor the dividend's size is lost: 5 kills without a death give 1,
// not 5.
float WinOrKillRatio(int dividend, int divisor) {
    if (divisor != 0)
        return static_cast<float>(dividend) / static_cast<float>(divisor);
    return dividend != 0 ? 1.0f : 0.0f;
}

void AccountScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnBack", m_btnBack);
    fields.Required("btnUserId", m_btnUserId);
    fields.Optional("btnDeleteAccount", m_btnDeleteAccount);
    fields.Required("btnLogout", m_btnLogout);
    fields.Required("txtUserId", m_txtUserId);
    fields.Required("txtTotalBattles", m_txtTotalBattles);
    fields.Required("txtBestScore", m_txtBestScore);
    fields.Required("txtWinStreak", m_txtWinStreak);
    fields.Required("txtTotalVictories", m_txtTotalVictories);
    fields.Required("txtKills", m_txtKills);
    fields.Required("txtHeadShots", m_txtHeadShots);
    fields.Required("txtAssists", m_txtAssists);
    fields.Required("txtHeadShotsPercent", m_txtHeadShotsPercent);
    fields.Required("txtKDPercent", m_txtKDPercent);
    fields.Required("txtWLPercent", m_txtWLPercent);
    fields.Optional("characterPositionOffset", m_characterPositionOffset);
    fields.Optional("characterRotationOffset", m_characterRotationOffset);
    fields.Optional("backgroundRawImageAnchoredPositionXOffset", m_backgroundRawImageAnchoredPositionXOffset);
    fields.Optional("characterPodiumPosition", m_characterPodiumPosition);
}

void AccountScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnBack->OnClickEvent.Add(this, [] { UI().Show<IMainMenuScreen>(/*instantly=*/false); });
    // Copies the bare id, without the "ID# " prefix that the label shows.
    m_btnUserId->OnClickEvent.Add(this, [] { Service<Desktop>().SetClipboard(Profile().UserProfileId.Value()); });
    m_btnLogout->OnClickEvent.Add(this, [] { Login().ResetLoginData(); });
    // The layout may have a delete button, but this screen keeps it inactive and gives it no
    // handler.
    if (m_btnDeleteAccount)
        m_btnDeleteAccount->Object().SetActive(false);
}

// The offsets are laid out for `k_referenceAspectRatio` and shrink or grow with the screen's width
// relative to its height. A 1920 by 1080 area gives 1.778 / 2.167, about 0.82, so a background
// offset of -820.1 becomes about -673. An area without height counts as the reference and gives 1.
float AccountScreen::CalculateAspectRatioMultiplierForUIOffsets() const {
    const Vector2 size = RectTransform::Of(Object()).Size();
    const float aspect = size.y > 0 ? size.x / size.y : k_referenceAspectRatio;
    return aspect / k_referenceAspectRatio;
}

void AccountScreen::OnEnable() {
    ScreenBase::OnEnable();
    IUIManager& ui = UI();
    const float m = CalculateAspectRatioMultiplierForUIOffsets();
    // These three reads must come before the calls below, which overwrite the same settings;
    // `OnDisable` restores from them.
    m_leftTransparentPart = ui.LeftTransparentPartEnabled();
    m_savedBackgroundOffset = ui.BackgroundRawImageAnchoredPositionXOffset();
    m_savedPodiumPosition = ui.CharacterPodiumPosition();
    ui.EnableLeftTransparentPart(false);
    ui.SetCharacterPreviewOffset(m_characterPositionOffset * m, m_characterRotationOffset * m, {1, 1, 1});
    ui.SetBackgroundRawImageAnchoredPositionXOffset(m * m_backgroundRawImageAnchoredPositionXOffset);
    // Only the horizontal position is replaced; the podium keeps the height it had.
    ui.SetCharacterPodiumPosition({m * m_characterPodiumPosition, m_savedPodiumPosition.y});
    WhileEnabled(Login().OnChangedLoginDataEvent, &AccountScreen::OnChangedLoginData);
    WhileEnabled(Profile().OnProfileChangeCompletedEvent, &AccountScreen::UpdateProfileInfo);
    // Both handlers are called once by hand, since the subscriptions report only changes made from
    // now on.
    OnChangedLoginData(Login());
    UpdateProfileInfo();
    Game::CoreHandle().AudioManager().EnableMusicAudioMixerSfxEffects(true);
}

void AccountScreen::OnDisable() {
    ScreenBase::OnDisable();
    // During shutdown the UI manager may already be gone, and there is no scene left to restore.
    if (!Game::HasCoreHandle() || World::Get().IsQuitting())
        return;
    IUIManager& ui = UI();
    ui.EnableLeftTransparentPart(m_leftTransparentPart);
    // The preview offset is not saved on enable, so it returns to the neutral pose and not to
    // whatever it was before.
    ui.SetCharacterPreviewOffset({0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    ui.SetBackgroundRawImageAnchoredPositionXOffset(m_savedBackgroundOffset);
    ui.SetCharacterPodiumPosition(m_savedPodiumPosition);
}

void AccountScreen::OnHide() {
    ScreenBase::OnHide();
    Game::CoreHandle().AudioManager().PlaySound(Audio::Sounds::BackHome);
}

// Without a login platform there is nobody to log out, so the button is shown only for a signed-in
// player.
void AccountScreen::OnChangedLoginData(const LoginData& login) {
    m_btnLogout->Object().SetActive(login.Platform() != LoginPlatform::None);
}

void AccountScreen::UpdateProfileInfo() {
    const UserProfile& profile = Profile();
    m_txtUserId->SetPlainText("ID# " + profile.UserProfileId.Value());
    // Plain counts share one table of label and value; the best score is cast to `int` to fit it.
    // A new count needs only a row here, besides its label field.
    const std::pair<Label*, int> counts[] = {
        {m_txtTotalBattles.Get(), profile.TotalBattles.Value()},
        {m_txtBestScore.Get(), static_cast<int>(profile.BestScore.Value())},
        {m_txtWinStreak.Get(), profile.WinStreak.Value()},
        {m_txtTotalVictories.Get(), profile.CountWins.Value()},
        {m_txtKills.Get(), profile.Kills.Value()},
        {m_txtHeadShots.Get(), profile.Headshots.Value()},
        {m_txtAssists.Get(), profile.Assists.Value()},
    };
    for (const auto& [label, value] : counts)
        label->SetPlainText(std::to_string(value));
    // The ratios are computed from the raw counts on each refresh, so they match the numbers shown
    // beside them. 10 headshots in 40 kills read "25,0", and the two ratios below read "1,0" when
    // only their divisor is zero.
    m_txtHeadShotsPercent->SetPlainText(
        AccountRatioText(HeadshotPercent(profile.Headshots.Value(), profile.Kills.Value())));
    m_txtKDPercent->SetPlainText(AccountRatioText(WinOrKillRatio(profile.Kills.Value(), profile.Deaths.Value())));
    m_txtWLPercent->SetPlainText(
        AccountRatioText(WinOrKillRatio(profile.CountWins.Value(), profile.CountLoses.Value())));
}

} // namespace game
