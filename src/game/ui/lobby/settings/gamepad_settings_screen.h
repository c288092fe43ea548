/*
 * Declares the screen for gamepad bindings and options, and the row it shows for each bindable
 * action. The screen takes rows from its pools and binds each to an action; a row calls back to
 * the screen to open or close the confirm panel. Both share the screen's canvas group, which a row
 * blocks while its action listens.
 */
#pragma once

#include "game/character/motion/api/gamepad_system.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/lobby/api/lobby_screens.h"

namespace platform {
class Button;
class CanvasGroup;
class Column;
class Image;
class Label;
class RectTransform;
class Slider;
} // namespace platform

namespace game {

class GameObjectPool;
// Declared ahead because BindingDisplay refers to the screen, which is defined after it.
class GamepadSettingsScreen;
struct PlayerActionConfig;
class TabButton;
class UIToggle;

/// One bindable action: its name, and the control now bound to it. A press makes the action listen for a new control.
class BindingDisplay final : public Component {
public:
    // Must be called before the row is of use: until then UpdateUI, BindKey and StopBinding do
    // nothing. It may be called again for another action, and a null config makes the row show the
    // action's own name.
    BindingDisplay& Bind(InputAction& action, CanvasGroup& canvasGroup, const PlayerActionConfig* config);
    void UpdateUI();
    void BindKey();
    void StopBinding();
    const InputAction* Action() const { return m_playerAction; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;

    // Returns false to turn the control down, which happens when the player cancels.
    bool OnBindingFound(InputAction& action, Binding binding);
    void OnBindingRejected(InputAction& action);
    void OnBindingEnded();
    Sequence WaitingAnimation();

    Ref<Button> m_btnBind;
    Ref<Label> m_txtActionName;
    Ref<Image> m_iconAction;
    Ref<Label> m_txtKeyName;
    Ref<Image> m_iconKey;
    Ref<InputAction> m_playerAction;
    // Belongs to the screen, not to the row; blocking it affects the whole group.
    Ref<CanvasGroup> m_canvasGroup;
    Ref<GamepadSettingsScreen> m_gamepadSettingsScreen;
};

/// The gamepad's bindings, which the player rebinds by pressing a row and then a control, and its general options.
class GamepadSettingsScreen final : public ScreenBase, public IGamepadSettingsScreen {
public:
    // Needs the button to be set already, as it is dereferenced without a test.
    Button& BtnCancelBind() const { return *m_btnCancelBind; }
    void ShowConfirmPanelBind(bool show);
    void UpdateGamepadNotFoundPanel();
    /// The gyroscope's options show only for a pad that has one.
    void UpdateGyroscopeOptions();
    // Releases and refills all rows, so row pointers kept from before may then show other actions.
    void UpdateUI();
    void OnBtnBack();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnClickBindingButtonGroupSwitcher(TabButton& tab);
    void OnClickGeneralButtonGroupSwitcher(TabButton& tab);
    void ReleaseRows();
    void AddRows(ActionSet& set, PlayerActionCategory category, GameObjectPool& pool);
    Sequence FixLayout();

    Ref<Button> m_btnBack;
    Ref<Button> m_btnCancelBind;
    Ref<Button> m_btnSaveBindings;
    Ref<Button> m_btnResetBindings;
    Ref<GameObject> m_panelConfirm;
    Ref<GameObject> m_panelGamepadNotFound;
    Ref<GameObject> m_panelBindingActionButtons;
    Ref<CanvasGroup> m_canvasGroup;
    Ref<Column> m_layoutGroupBindings;
    Ref<GameObjectPool> m_poolShootingBindingDisplays;
    Ref<GameObjectPool> m_poolBuldingBindingDisplays;
    Ref<GameObjectPool> m_poolBuldingTypeProBindingDisplays;
    Ref<GameObjectPool> m_poolNavigationBindingDisplays;
    Ref<TabButton> m_bindingButtonGroupSwitcher;
    Ref<TabButton> m_generalButtonGroupSwitcher;
    Ref<CanvasGroup> m_cgBindingGroup;
    Ref<CanvasGroup> m_cgGeneralGroup;
    Ref<RectTransform> m_startGroupPointForAnimSwitch;
    Ref<RectTransform> m_endGroupPointForAnimSwitch;

    Ref<UIToggle> m_toggleMobileHUD;
    Ref<UIToggle> m_toggleSprintHold;
    Ref<UIToggle> m_toggleBuildingTypePro;
    Ref<Slider> m_sliderCameraSensitivity;
    Ref<Slider> m_sliderAimSensitivity;
    Ref<Slider> m_sliderSniperSensitivity;
    Ref<UIToggle> m_toggleGyroscope;
    Ref<UIToggle> m_toggleGyroscopeOnlyAim;
    Ref<Slider> m_sliderGyroscopeSensitivity;
    Ref<GameObject> m_gyroscopeOption;
    Ref<GameObject> m_gyroscopeOnlyAimOption;
    Ref<GameObject> m_gyroscopeSensitivityOption;
    Ref<UIToggle> m_toggleGamepadVibration;
    Ref<UIToggle> m_toggleAimAssist;

    // Seconds for a tab's slide; the fade takes as long again but starts later.
    float m_animationDuration = 0.15f;
    Ease m_animationEase = Ease::OutSine;

    // The open tab, compared by address to ignore a second press; null while the screen is
    // disabled.
    Ref<TabButton> m_selectedButtonGroupSwitcher;
};

} // namespace game
