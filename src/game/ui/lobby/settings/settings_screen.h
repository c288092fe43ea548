#pragma once

#include "game/app/api/graphics_quality_config.h"
#include "game/character/motion/api/gamepad_system.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/lobby/api/lobby_screens.h"

namespace platform {
class Button;
class CanvasGroup;
class Dropdown;
class RectTransform;
class Slider;
} // namespace platform

namespace game {

class EnumSliderHandle;
class Settings;
class TabButton;
class UIToggle;

/// Whether the active gamepad can be used to play, as the settings screens judge it.
bool IsGamepadUsable(const Gamepad& pad);

/// Slides a tab's panel in: from the start anchor to the end one, fading in a little after it set off.
void SlideInGroup(CanvasGroup& group, const RectTransform& start, const RectTransform& end, float duration, Ease ease);

/// The player's options in four tabs: sensitivity and controls, sound, graphics and the gamepad. Each control writes
/// its setting at once. It leads back to the pause screen during a match and to the main menu otherwise.
class SettingsScreen final : public ScreenBase, public ISettingsScreen {
public:
    BackScreenData GetBackScreenData() override;
    void OnBtnBack();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHide() override;

    void SelectGroup(TabButton& tab, CanvasGroup& group);
    void OnClickGamepadButtonGroupSwitcher(TabButton& tab);
    void OnBtnCustomHud();
    void OnBtnRestore();
    void OnPurchaseRestored(bool restored);
    void OnGraphicsQualityPressetAutomaticChanged(QualityType quality);
    void UpdateGamepadButtonGroupSwitcher(DeviceConnectedState state);
    std::array<CanvasGroup*, 4> Groups() const;
    std::array<TabButton*, 4> Tabs() const;

    Ref<Button> m_btnBack;
    Ref<Button> m_btnCustomHud;
    Ref<Button> m_btnGooglePlay;
    Ref<Button> m_btnPrivacyPolicy;
    Ref<Button> m_btnSocialDiscord;
    Ref<Button> m_btnSocialTikTok;
    Ref<Button> m_btnSocialInstagram;
    Ref<Button> m_btnSocialYouTube;
    Ref<Button> m_btnRestore;

    Ref<Slider> m_sliderTouchSensitivity;
    Ref<Slider> m_sliderAimSensitivity;
    Ref<Slider> m_sliderSniperSensitivity;
    Ref<Slider> m_sliderMusicVolume;
    Ref<Slider> m_sliderSoundVolume;
    Ref<Dropdown> m_dropdownFpsLimit;
    Ref<EnumSliderHandle> m_switcherGraphics;

    Ref<TabButton> m_sensitivityButtonGroupSwitcher;
    Ref<TabButton> m_soundButtonGroupSwitcher;
    Ref<TabButton> m_graphicsButtonGroupSwitcher;
    Ref<TabButton> m_gamepadButtonGroupSwitcher;
    Ref<CanvasGroup> m_cgSensitivityGroup;
    Ref<CanvasGroup> m_cgSoundGroup;
    Ref<CanvasGroup> m_cgGraphicsGroup;
    Ref<CanvasGroup> m_cgGamepadGroup;
    Ref<RectTransform> m_startGroupPointForAnimSwitch;
    Ref<RectTransform> m_endGroupPointForAnimSwitch;

    Ref<UIToggle> m_toggleAutoFire;
    Ref<UIToggle> m_toggleAdditionalFireButton;
    Ref<UIToggle> m_toggleAimAssist;
    Ref<UIToggle> m_togglePushNotifications;
    Ref<UIToggle> m_toggleGyroscope;
    Ref<UIToggle> m_toggleVibration;
    Ref<GameObject> m_gyroscopeOption;
    Ref<GameObject> m_gyroscopeSensitivityOption;
    Ref<Slider> m_sliderGyroscopeSensitivity;
    Ref<GameObject> m_goPlayersCountChanger;
    Ref<GameObject> m_goLanguageSwitcherDisplay;
    Ref<GameObject> m_btnBanManager;

    float m_animationDuration = 0.15f;
    Ease m_animationEase = Ease::OutSine;

    Ref<TabButton> m_selectedButtonGroupSwitcher;
    Ref<Settings> m_settings;
};

/// Opens the settings screen, from wherever its button is placed.
class SettingsButton final : public Component {
private:
    void OnCreate() override;
};

} // namespace game
