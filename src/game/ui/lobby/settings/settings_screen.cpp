/*
 * Shows the user's settings in four tabs and leads on to the gamepad screen, the HUD editor and
 * external links. Controls are wired once in OnCreate and filled from the session's settings in
 * OnEnable, which also opens the sensitivity tab and subscribes to quality, store and device
 * events; OnDisable undoes this. Tab presses go through SelectGroup, which ends in SlideInGroup, a
 * helper shared with the gamepad screen. Whether a match is running decides where the way back
 * leads and whether the in-match displays must be hidden meanwhile.
 */
#include "game/ui/lobby/settings/settings_screen.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/app/api/session.h"
#include "game/app/api/settings.h"
#include "game/match/shortcuts.h"
#include "game/meta/api/store.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/api/ui_toggle.h"
#include "game/ui/framework/widgets/slider_labels.h"
#include "game/ui/framework/widgets/tab_buttons.h"
#include "game/ui/hud/api/hud_settings_screen.h"
#include "game/ui/lobby/settings/setting_controls.h"
#include "game/ui/match/api/match_screens.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/input/desktop.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/widgets/control.h"
#include "platform/ui/widgets/dropdown.h"
#include "platform/ui/widgets/slider.h"

namespace game {
namespace {

/// The share of the slide after which the panel starts to fade in.
constexpr float k_fadeDelayShare = 0.725f;
// Given to the message window with the result of a restore; the "please_wait" message is shown
// without a time.
constexpr float k_restoreNoticeSeconds = 3;

// Asked anew at each use instead of being stored, so the answer follows the match as it starts or
// ends.
bool IsMatchRunning() {
    return RunningMode() != nullptr;
}

// The two displays are switched as a pair, so a hide in OnEnable is fully undone by the show in
// OnDisable.
void ShowInMatchDisplays(bool show) {
    UI().TryEnableVisibleForHudScreen(show);
    UI().TryEnableVisibleForInGameCommonDisplays(show);
}

/// A button whose link is not configured is hidden.
void OpenLinkOnClick(Button* button, std::string Config::* link) {
    // Link buttons are optional in the layout.
    if (!button)
        return;
    // Visibility is settled once, when the screen is created; the click handler reads the link
    // from the config again.
    button->Object().SetActive(!(Game::Config().*link).empty());
    button->OnClickEvent.Add(button, [link] { Service<Desktop>().OpenLink(Game::Config().*link); });
}

} // namespace

// A pad of unknown class counts as usable, so an unrecognised controller is not shut out; an
// attached device of another class does not count. The tab handler uses this to pick a screen, and
// the gamepad screen to show its notice.
bool IsGamepadUsable(const Gamepad& pad) {
    return pad.IsAttached() && (pad.Class() == DeviceClass::Controller || pad.Class() == DeviceClass::Unknown);
}

// Moves the group from start to end while it fades in. With a duration of 0.15 s the fade begins
// after 0.15 * 0.725, about 0.109 s, so the panel stays invisible for most of its way and is still
// fading in when it arrives.
void SlideInGroup(CanvasGroup& group, const RectTransform& start, const RectTransform& end, float duration, Ease ease) {
    RectTransform& rect = group.Object().Require<RectTransform>();
    // Tweens from an earlier, unfinished slide would go on writing position and alpha against the
    // new ones, so both targets are cleared before the start values are set.
    KillTweens(group);
    KillTweens(rect);
    group.Object().SetActive(true);
    group.SetAlpha(0);
    rect.SetAnchoredPosition(start.AnchoredPosition());
    TweenAnchoredPosition(rect, end.AnchoredPosition(), duration).SetEase(ease);
    TweenAlpha(group, 1, duration).SetEase(ease).SetDelay(duration * k_fadeDelayShare);
}

// Optional fields may be null and are tested wherever they are used; the tabs, groups and main
// sliders are required and used directly.
void SettingsScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnBack", m_btnBack);
    fields.Optional("btnCustomHud", m_btnCustomHud);
    fields.Optional("btnGooglePlay", m_btnGooglePlay);
    fields.Optional("btnPrivacyPolicy", m_btnPrivacyPolicy);
    fields.Optional("btnSocialDiscord", m_btnSocialDiscord);
    fields.Optional("btnSocialTikTok", m_btnSocialTikTok);
    fields.Optional("btnSocialInstagram", m_btnSocialInstagram);
    fields.Optional("btnSocialYouTube", m_btnSocialYouTube);
    fields.Optional("btnRestore", m_btnRestore);
    fields.Required("sliderTouchSensitivity", m_sliderTouchSensitivity);
    fields.Required("sliderAimSensitivity", m_sliderAimSensitivity);
    fields.Required("sliderSniperSensitivity", m_sliderSniperSensitivity);
    fields.Required("sliderMusicVolume", m_sliderMusicVolume);
    fields.Required("sliderSoundVolume", m_sliderSoundVolume);
    fields.Required("dropdownFpsLimit", m_dropdownFpsLimit);
    fields.Required("switcherGraphics", m_switcherGraphics);
    fields.Required("sensitivityButtonGroupSwitcher", m_sensitivityButtonGroupSwitcher);
    fields.Required("soundButtonGroupSwitcher", m_soundButtonGroupSwitcher);
    fields.Required("graphicsButtonGroupSwitcher", m_graphicsButtonGroupSwitcher);
    fields.Required("gamepadButtonGroupSwitcher", m_gamepadButtonGroupSwitcher);
    fields.Required("cgSensitivityGroup", m_cgSensitivityGroup);
    fields.Required("cgSoundGroup", m_cgSoundGroup);
    fields.Required("cgGraphicsGroup", m_cgGraphicsGroup);
    fields.Required("cgGamepadGroup", m_cgGamepadGroup);
    fields.Required("startGroupPointForAnimSwitch", m_startGroupPointForAnimSwitch);
    fields.Required("endGroupPointForAnimSwitch", m_endGroupPointForAnimSwitch);
    fields.Optional("toggleAutoFire", m_toggleAutoFire);
    fields.Optional("toggleAdditionalFireButton", m_toggleAdditionalFireButton);
    fields.Optional("toggleAimAssist", m_toggleAimAssist);
    fields.Optional("togglePushNotifications", m_togglePushNotifications);
    fields.Optional("toggleGyroscope", m_toggleGyroscope);
    fields.Optional("toggleVibration", m_toggleVibration);
    fields.Optional("gyroscopeOption", m_gyroscopeOption);
    fields.Optional("gyroscopeSensitivityOption", m_gyroscopeSensitivityOption);
    fields.Optional("sliderGyroscopeSensitivity", m_sliderGyroscopeSensitivity);
    fields.Optional("goPlayersCountChanger", m_goPlayersCountChanger);
    fields.Optional("goLanguageSwitcherDisplay", m_goLanguageSwitcherDisplay);
    fields.Optional("btnBanManager", m_btnBanManager);
    fields.Optional("animationDuration", m_animationDuration);
    fields.Optional("animationEase", m_animationEase);
}

void SettingsScreen::OnCreate() {
    ScreenBase::OnCreate();
    WriteOnChange(m_sliderTouchSensitivity, &Settings::HipSensitivity);
    WriteOnChange(m_sliderAimSensitivity, &Settings::DownSightSensitivity);
    WriteOnChange(m_sliderSniperSensitivity, &Settings::SniperSensitivity);
    WriteOnChange(m_sliderMusicVolume, &Settings::MusicVolume);
    WriteOnChange(m_sliderSoundVolume, &Settings::SoundVolume);
    WriteOnChange(m_sliderGyroscopeSensitivity, &Settings::GyroscopeSensitivity);
    WriteOnChange(m_toggleAutoFire, &Settings::AutoFireWeapons);
    WriteOnChange(m_toggleAdditionalFireButton, &Settings::AdditionalFireButton);
    WriteOnChange(m_toggleAimAssist, &Settings::AimAssist);
    WriteOnChange(m_togglePushNotifications, &Settings::PushNotifications);
    WriteOnChange(m_toggleGyroscope, &Settings::GyroscopeControl);
    WriteOnChange(m_toggleVibration, &Settings::Vibration);
    // The index is held within 0 to 3 before the cast, so -1 gives the first limit and 7 the last,
    // and no value outside that range reaches the setting.
    m_dropdownFpsLimit->OnValueChangedEvent.Add(this, [](int index) {
        Game::CoreHandle().Session().Settings.FpsLimit.Set(static_cast<FpsLimits>(std::clamp(index, 0, 3)));
    });
    // The manual MSAA flag is cleared before the quality is set, so that listeners to
    // GraphicsQuality already see it cleared. The slider's float is cut to a whole number, as the
    // quality is an enum.
    m_switcherGraphics->GetSlider().OnValueChangedEvent.Add(this, [](float value) {
        Settings& settings = Game::CoreHandle().Session().Settings;
        settings.RequiredToUseManualMsaaPresset.Set(false);
        settings.GraphicsQuality.Set(static_cast<QualityType>(TruncateToInt(value)));
    });

    m_btnBack->OnClickEvent.Add(this, &SettingsScreen::OnBtnBack);
    if (m_btnRestore)
        m_btnRestore->OnClickEvent.Add(this, &SettingsScreen::OnBtnRestore);
    // Some layouts may leave this button out, as with the restore button above.
    if (m_btnCustomHud)
        m_btnCustomHud->OnClickEvent.Add(this, &SettingsScreen::OnBtnCustomHud);
    OpenLinkOnClick(m_btnGooglePlay, &Config::googlePlayDeveloperUrl);
    OpenLinkOnClick(m_btnPrivacyPolicy, &Config::privacyPolicyUrl);
    OpenLinkOnClick(m_btnSocialDiscord, &Config::socialNetworkDiscordUrl);
    OpenLinkOnClick(m_btnSocialTikTok, &Config::socialNetworkTikTokUrl);
    OpenLinkOnClick(m_btnSocialInstagram, &Config::socialNetworkInstagramUrl);
    OpenLinkOnClick(m_btnSocialYouTube, &Config::socialNetworkYouTubeUrl);

    // These three tabs differ only in the group they open; the gamepad tab has its own handler
    // because it may lead to another screen.
    m_sensitivityButtonGroupSwitcher->OnClickEvent.Add(
        this, [this](TabButton& tab) { SelectGroup(tab, *m_cgSensitivityGroup); });
    m_soundButtonGroupSwitcher->OnClickEvent.Add(this, [this](TabButton& tab) { SelectGroup(tab, *m_cgSoundGroup); });
    m_graphicsButtonGroupSwitcher->OnClickEvent.Add(this,
                                                    [this](TabButton& tab) { SelectGroup(tab, *m_cgGraphicsGroup); });
    m_gamepadButtonGroupSwitcher->OnClickEvent.Add(this, &SettingsScreen::OnClickGamepadButtonGroupSwitcher);

    if (m_btnRestore)
        m_btnRestore->Object().SetActive(false);
    // A desktop has no gyroscope of its own.
    if (!Service<Input>().Gamepads().HasGyroscope()) {
        if (m_gyroscopeOption)
            m_gyroscopeOption->SetActive(false);
        if (m_gyroscopeSensitivityOption)
            m_gyroscopeSensitivityOption->SetActive(false);
    }
    for (GameObject* hidden : {m_btnBanManager.Get(), m_goLanguageSwitcherDisplay.Get(), m_goPlayersCountChanger.Get()})
        if (hidden)
            hidden->SetActive(false);
}

void SettingsScreen::OnEnable() {
    ScreenBase::OnEnable();
    // The in-match displays would otherwise stay visible along with the settings.
    if (IsMatchRunning())
        ShowInMatchDisplays(false);
    Settings& settings = Game::CoreHandle().Session().Settings;
    // Remembers the very object subscribed to below, so that OnDisable can unsubscribe without
    // asking the core for its session.
    m_settings = &settings;

    ShowStored(m_sliderTouchSensitivity, settings.HipSensitivity);
    ShowStored(m_sliderAimSensitivity, settings.DownSightSensitivity);
    ShowStored(m_sliderSniperSensitivity, settings.SniperSensitivity);
    ShowStored(m_sliderMusicVolume, settings.MusicVolume);
    ShowStored(m_sliderSoundVolume, settings.SoundVolume);
    ShowStored(m_sliderGyroscopeSensitivity, settings.GyroscopeSensitivity);
    // Set silently, since the value comes from the setting and need not be written back.
    m_dropdownFpsLimit->SetValueSilently(static_cast<int>(settings.FpsLimit.Value()));
    m_switcherGraphics->SetInitialValue(static_cast<int>(settings.GraphicsQuality.Value()), /*withoutNotify=*/false);
    ShowStored(m_toggleAutoFire, settings.AutoFireWeapons);
    ShowStored(m_toggleAdditionalFireButton, settings.AdditionalFireButton);
    ShowStored(m_toggleAimAssist, settings.AimAssist);
    ShowStored(m_togglePushNotifications, settings.PushNotifications);
    ShowStored(m_toggleGyroscope, settings.GyroscopeControl);
    ShowStored(m_toggleVibration, settings.Vibration);

    // The sensitivity tab is always the first one shown, whichever was open last time.
    for (TabButton* tab : Tabs())
        if (tab != m_sensitivityButtonGroupSwitcher.Get())
            tab->MarkAsUnSelected(false);
    m_sensitivityButtonGroupSwitcher->MarkAsSelected(false);
    m_selectedButtonGroupSwitcher = m_sensitivityButtonGroupSwitcher;
    // Alpha and active state are both reset, because a slide cut short by OnDisable leaves a group
    // partly faded.
    for (CanvasGroup* group : Groups()) {
        const bool isSensitivity = group == m_cgSensitivityGroup.Get();
        group->SetAlpha(isSensitivity ? 1 : 0);
        group->Object().SetActive(isSensitivity);
    }
    // For the same reason the panel is put at the slide's end point: killed tweens leave it
    // wherever it had got to.
    m_cgSensitivityGroup->Object().Require<RectTransform>().SetAnchoredPosition(
        m_endGroupPointForAnimSwitch->AnchoredPosition());

    // Subscribed after the controls are filled, so that filling them does not call this screen's
    // own quality handler.
    settings.GraphicsQuality.OnChangedEvent.Add(this, &SettingsScreen::OnGraphicsQualityPressetAutomaticChanged);
    Game::CoreHandle().Store().OnPurchaseRestoredEvent.Add(this, &SettingsScreen::OnPurchaseRestored);
    Game::CoreHandle().GamepadSystem().OnDeviceEvent.Add(this, &SettingsScreen::UpdateGamepadButtonGroupSwitcher);
}

void SettingsScreen::OnDisable() {
    ScreenBase::OnDisable();
    // A disabled screen must not have its panels moved by tweens still running. Position and alpha
    // are tweened on different objects, so both are cleared.
    for (CanvasGroup* group : Groups()) {
        KillTweens(*group);
        KillTweens(group->Object().Require<RectTransform>());
    }
    if (IsMatchRunning())
        ShowInMatchDisplays(true);
    m_selectedButtonGroupSwitcher = nullptr;

    // Uses the object kept by OnEnable, and is skipped if the screen was never enabled or is
    // already unsubscribed.
    if (m_settings)
        m_settings->GraphicsQuality.OnChangedEvent.RemoveAll(this);
    m_settings = nullptr;
    // On shutdown the core may be gone before the screen is disabled.
    if (Game::HasCoreHandle()) {
        Game::CoreHandle().Store().OnPurchaseRestoredEvent.RemoveAll(this);
        Game::CoreHandle().GamepadSystem().OnDeviceEvent.RemoveAll(this);
    }
}

void SettingsScreen::OnHide() {
    ScreenBase::OnHide();
    Game::CoreHandle().AudioManager().PlaySound("back_home");
}

// The interfaces are cast across to ScreenBase, since the back data needs the screen itself. A
// screen that is not found gives a null target.
BackScreenData SettingsScreen::GetBackScreenData() {
    ScreenBase* back = IsMatchRunning() ? dynamic_cast<ScreenBase*>(UI().Get<IPauseScreen>())
                                        : dynamic_cast<ScreenBase*>(UI().Get<IMainMenuScreen>());
    return {back, /*instantlySwitching=*/false};
}

// Leads to the same two screens as GetBackScreenData, but switches instantly, while the back data
// asks for a switch that is not instant.
void SettingsScreen::OnBtnBack() {
    if (IsMatchRunning())
        UI().Show<IPauseScreen>(/*instantly=*/true);
    else
        UI().Show<IMainMenuScreen>(/*instantly=*/true);
}

// OnEnable, OnDisable and SelectGroup loop over this list, so a new group has to be added here to
// be reset, hidden and freed of tweens with the rest.
std::array<CanvasGroup*, 4> SettingsScreen::Groups() const {
    return {m_cgSensitivityGroup.Get(), m_cgSoundGroup.Get(), m_cgGraphicsGroup.Get(), m_cgGamepadGroup.Get()};
}

// Same order as Groups, though the loops match tabs and groups by address and not by index.
std::array<TabButton*, 4> SettingsScreen::Tabs() const {
    return {m_sensitivityButtonGroupSwitcher.Get(), m_soundButtonGroupSwitcher.Get(),
            m_graphicsButtonGroupSwitcher.Get(), m_gamepadButtonGroupSwitcher.Get()};
}

// Opens one group and closes the others. The tab already open is left alone, so repeated presses
// do not restart the slide.
void SettingsScreen::SelectGroup(TabButton& tab, CanvasGroup& group) {
    if (&tab == m_selectedButtonGroupSwitcher.Get())
        return;
    m_selectedButtonGroupSwitcher = &tab;
    for (TabButton* each : Tabs()) {
        if (each == &tab)
            each->MarkAsSelected(true);
        else
            each->MarkAsUnSelected(true);
    }
    // The old group vanishes at once; only the new one is animated.
    for (CanvasGroup* other : Groups())
        if (other != &group)
            other->Object().SetActive(false);
    SlideInGroup(group, *m_startGroupPointForAnimSwitch, *m_endGroupPointForAnimSwitch, m_animationDuration,
                 m_animationEase);
}

// With a usable pad the tab leads to the pad's own screen and is never marked as selected here.
// Without one its group opens in place like any other.
void SettingsScreen::OnClickGamepadButtonGroupSwitcher(TabButton& tab) {
    if (IsGamepadUsable(Service<Input>().Gamepads().Active())) {
        UI().Show<IGamepadSettingsScreen>(/*instantly=*/true);
        return;
    }
    SelectGroup(tab, *m_cgGamepadGroup);
}

// With the gamepad tab open here, a device event moves the player on to the gamepad screen. The
// kind of event is not looked at: that screen checks the pad itself and shows its notice if none
// is usable. On other tabs the event is ignored.
void SettingsScreen::UpdateGamepadButtonGroupSwitcher(DeviceConnectedState) {
    if (m_selectedButtonGroupSwitcher.Get() == m_gamepadButtonGroupSwitcher.Get())
        UI().Show<IGamepadSettingsScreen>(/*instantly=*/true);
}

// Keeps the slider in step with a quality set from elsewhere. Without the silent flag the slider's
// handler would run, clear the manual MSAA flag and write the quality back.
void SettingsScreen::OnGraphicsQualityPressetAutomaticChanged(QualityType quality) {
    m_switcherGraphics->SetInitialValue(static_cast<int>(quality), /*withoutNotify=*/true);
}

// The editor replaces this screen and comes back to it, and the match's HUD stays hidden behind both.
void SettingsScreen::OnBtnCustomHud() {
    // Has to come before the hiding below: showing the editor disables this screen, whose
    // OnDisable turns the displays on again.
    UI().Show<IHUDSettingsScreen>(/*instantly=*/true).Bind();
    if (IsMatchRunning())
        ShowInMatchDisplays(false);
}

void SettingsScreen::OnBtnRestore() {
    // The waiting message goes up before the request, so that an immediate answer from the store
    // still puts its result on top.
    UI().Show<IMessageWindow>(/*instantly=*/false).Bind(Translate("please_wait"));
    Game::CoreHandle().Store().RestorePurchases();
}

// A successful restore hides the button, as there is nothing left to restore; after a failure it
// stays as it was. The result notice is shown in both cases.
void SettingsScreen::OnPurchaseRestored(bool restored) {
    if (restored && m_btnRestore)
        m_btnRestore->Object().SetActive(false);
    const std::string_view key = restored ? "purchases_restored" : "purchases_not_restored";
    UI().Show<IMessageWindow>(/*instantly=*/false).Bind(Translate(key), k_restoreNoticeSeconds, {});
}

// The component needs a Button on the same object. It leads to the settings from wherever it is
// placed, and SettingsScreen finds the way back by itself.
void SettingsButton::OnCreate() {
    Object().Require<Button>().OnClickEvent.Add(this, [] { UI().Show<ISettingsScreen>(/*instantly=*/true); });
}

} // namespace game
