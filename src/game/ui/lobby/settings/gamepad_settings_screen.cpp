/*
 * Lets the player rebind gamepad actions and edit gamepad options. GamepadSettingsScreen::UpdateUI
 * fills pooled BindingDisplay rows from the action sets. A press on a row runs BindKey, which
 * blocks the screen's canvas group, makes the action listen and opens the confirm panel; the
 * callbacks set in Bind then close the panel, redraw the row and unblock the group. Options go
 * straight to the user settings through WriteOnChange, while new bindings are saved by a button of
 * their own. Rows subscribe to their action and the screen to device events, and both unsubscribe
 * when disabled.
 */
#include "game/ui/lobby/settings/gamepad_settings_screen.h"

#include <cmath>

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/app/api/loop.h"
#include "game/app/api/session.h"
#include "game/app/api/settings.h"
#include "game/character/motion/api/gamepad_configs.h"
#include "game/core/pools/game_object_pool.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/api/ui_toggle.h"
#include "game/ui/framework/widgets/tab_buttons.h"
#include "game/ui/lobby/settings/setting_controls.h"
#include "game/ui/lobby/settings/settings_screen.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/layout/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"
#include "platform/ui/widgets/slider.h"

namespace game {
namespace {

// Takes the place of the control's name when an action has no binding.
constexpr std::string_view k_noBinding = "N/A";
constexpr float k_bindingsSpacing = 5;
/// The waiting dots change so many times a second, from none to three.
constexpr double k_dotsPerSecond = 5;
// The remainders 0 to 3 give the number of dots, so a round takes 4 / 5 = 0.8 s. At 0.5 s the
// phase is 2.5 and two dots show; at 0.9 s it is 4.5, wraps to 0.5 and none show.
constexpr int k_dotsCycle = 4;

GamepadSystem& Pads() {
    return Game::CoreHandle().GamepadSystem();
}

// Matches on the exact name of the enumerator, so an action renamed on one side alone finds no
// config and AddRows gives it no row. Null entries are passed over, and the first match wins.
const PlayerActionConfig* TryGetPlayerActionConfigByName(std::string_view name) {
    for (const PlayerActionConfig* config : Game::Config().gamepadConfig->AllPlayerActionConfig)
        if (config && EnumName(config->ActionType) == name)
            return config;
    return nullptr;
}

Settings& UserSettings() {
    return Game::CoreHandle().Session().Settings;
}

} // namespace

// Only the action's icon may be absent, which is why Bind tests it before use.
void BindingDisplay::Describe(Fields& fields) {
    fields.Required("btnBind", m_btnBind);
    fields.Required("txtActionName", m_txtActionName);
    fields.Optional("iconAction", m_iconAction);
    fields.Required("txtKeyName", m_txtKeyName);
    fields.Required("iconKey", m_iconKey);
}

// The row listens to the cancel button that all rows share, so a click there runs StopBinding on
// rows that are not listening too.
void BindingDisplay::OnCreate() {
    m_btnBind->OnClickEvent.Add(this, &BindingDisplay::BindKey);
    m_gamepadSettingsScreen = UI().Get<GamepadSettingsScreen>();
    if (m_gamepadSettingsScreen)
        m_gamepadSettingsScreen->BtnCancelBind().OnClickEvent.Add(this, &BindingDisplay::StopBinding);
}

// A row put back in its pool must not redraw for an action it no longer shows; Bind subscribes
// again on reuse.
void BindingDisplay::OnDisable() {
    if (m_playerAction)
        m_playerAction->OnBindingsChangedEvent.RemoveAll(this);
}

BindingDisplay& BindingDisplay::Bind(InputAction& action, CanvasGroup& canvasGroup, const PlayerActionConfig* config) {
    // A reused row may still be subscribed to an earlier action, whose changes would otherwise
    // redraw this row as well.
    if (m_playerAction)
        m_playerAction->OnBindingsChangedEvent.RemoveAll(this);
    // Action and canvas group are set together, so BindKey can use the group once it has tested
    // the action.
    m_playerAction = &action;
    m_canvasGroup = &canvasGroup;
    if (config) {
        m_txtActionName->SetText(config->GetLocalizationNameKey());
        if (m_iconAction) {
            // A config without an icon hides the image, so that the icon of the row's previous
            // action does not stay visible.
            m_iconAction->SetSprite(config->IconAction);
            m_iconAction->Object().SetActive(config->IconAction != nullptr);
        }
    } else {
        // Without a config there is no localization key, so the action's own name is shown as
        // plain text.
        m_txtActionName->SetPlainText(action.Name());
    }
    // An action keeps one control, and a control that another action uses moves here. The
    // callbacks capture this row, so what the listening finds comes back to the row that started
    // it.
    action.SetListenOptions({
        .maxBindings = 1,
        .takeFromOtherActions = true,
        .includeModifierKeys = true,
        .includeUnknownGamepads = true,
        .onFound = [this](InputAction& found, Binding binding) { return OnBindingFound(found, binding); },
        .onRejected = [this](InputAction& rejected, Binding, BindingRejection) { OnBindingRejected(rejected); },
        .onEnded = [this](InputAction&) { OnBindingEnded(); },
    });
    UpdateUI();
    action.OnBindingsChangedEvent.Add(this, &BindingDisplay::UpdateUI);
    return *this;
}

// Shows the first binding as an icon if the key's config has one for the active pad's style, and
// as text otherwise. An action with no binding has no key config and so no icon, which leaves the
// label with "N/A". Once an action is set, exactly one of icon and label is active afterwards.
void BindingDisplay::UpdateUI() {
    if (!m_playerAction)
        return;
    const std::span<const Binding> bindings = m_playerAction->Bindings();
    m_txtKeyName->SetPlainText(bindings.empty() ? k_noBinding : BindingName(bindings.front()));
    const KeyBindConfig* key =
        bindings.empty() ? nullptr
                         : Game::Config().gamepadConfig->TryGetKeyBindConfigByName(BindingName(bindings.front()));
    const Sprite* icon = key ? key->GetKeyIconByDevice(Service<Input>().Gamepads().Active().Style()) : nullptr;
    m_iconKey->SetSprite(icon);
    m_iconKey->Object().SetActive(icon != nullptr);
    m_txtKeyName->Object().SetActive(icon == nullptr);
}

// A second press while the action listens starts neither a new listen nor a second animation; it
// just brings the confirm panel up again.
void BindingDisplay::BindKey() {
    if (!m_playerAction)
        return;
    if (!m_playerAction->IsListening()) {
        // Keeps the player from pressing another row while this action listens; OnBindingEnded
        // lifts the block.
        m_canvasGroup->SetInteractable(false);
        m_playerAction->Listen();
        // Has to follow Listen: the animation's loop ends at once if the action is not listening.
        Start(WaitingAnimation());
    }
    if (m_gamepadSettingsScreen)
        m_gamepadSettingsScreen->ShowConfirmPanelBind(true);
}

Sequence BindingDisplay::WaitingAnimation() {
    // The key's name gives way to the dots while the action listens.
    m_iconKey->Object().SetActive(false);
    m_txtKeyName->Object().SetActive(true);
    // The action is tested again on each frame, since it may stop listening or go away during the
    // wait. The label keeps its last dots until OnBindingEnded calls UpdateUI.
    while (m_playerAction && m_playerAction->IsListening()) {
        // Unscaled time keeps the dots moving even when the game's time scale is zero.
        const int dots = static_cast<int>(std::fmod(Time::PreciseUnscaledNow() * k_dotsPerSecond, k_dotsCycle));
        m_txtKeyName->SetPlainText(std::string(static_cast<std::size_t>(dots), '.'));
        co_await NextFrame();
    }
}

// Answers whether the found control may become the binding: false for a cancel, true otherwise.
// The confirm panel closes in both cases.
bool BindingDisplay::OnBindingFound(InputAction& action, Binding binding) {
    if (m_gamepadSettingsScreen)
        m_gamepadSettingsScreen->ShowConfirmPanelBind(false);
    // The Cancel action counts while it is held, whatever control was found; Escape counts only as
    // the found control. The type test comes first because std::get throws when the variant does
    // not hold a Key.
    const bool isCancel = Pads().PlayerActionsSet().Cancel.IsHeld() ||
                          (std::holds_alternative<Key>(binding) && std::get<Key>(binding) == Key::Escape);
    if (isCancel)
        action.StopListening();
    return !isCancel;
}

// A rejected control ends the listening instead of waiting for the next one, so the player has to
// press the row again to retry.
void BindingDisplay::OnBindingRejected(InputAction& action) {
    action.StopListening();
    if (m_gamepadSettingsScreen)
        m_gamepadSettingsScreen->ShowConfirmPanelBind(false);
}

// The dots give way to the current binding, whether it is new or the old one was kept, and the
// group that BindKey blocked takes input again.
void BindingDisplay::OnBindingEnded() {
    UpdateUI();
    if (m_canvasGroup)
        m_canvasGroup->SetInteractable(true);
}

void BindingDisplay::StopBinding() {
    if (m_playerAction)
        m_playerAction->StopListening();
}

// Optional controls may be null: WriteOnChange, ShowStored and UpdateGyroscopeOptions skip those.
// The required fields are used without a test.
void GamepadSettingsScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnBack", m_btnBack);
    fields.Required("btnCancelBind", m_btnCancelBind);
    fields.Required("btnSaveBindings", m_btnSaveBindings);
    fields.Required("btnResetBindings", m_btnResetBindings);
    fields.Required("panelConfirm", m_panelConfirm);
    fields.Required("panelGamepadNotFound", m_panelGamepadNotFound);
    fields.Required("panelBindingActionButtons", m_panelBindingActionButtons);
    fields.Required("CanvasGroup", m_canvasGroup);
    fields.Required("layoutGroupBindings", m_layoutGroupBindings);
    fields.Required("poolShootingBindingDisplays", m_poolShootingBindingDisplays);
    fields.Required("poolBuldingBindingDisplays", m_poolBuldingBindingDisplays);
    fields.Required("poolBuldingTypeProBindingDisplays", m_poolBuldingTypeProBindingDisplays);
    fields.Required("poolNavigationBindingDisplays", m_poolNavigationBindingDisplays);
    fields.Required("bindingButtonGroupSwitcher", m_bindingButtonGroupSwitcher);
    fields.Required("generalButtonGroupSwitcher", m_generalButtonGroupSwitcher);
    fields.Required("cgBindingGroup", m_cgBindingGroup);
    fields.Required("cgGeneralGroup", m_cgGeneralGroup);
    fields.Required("startGroupPointForAnimSwitch", m_startGroupPointForAnimSwitch);
    fields.Required("endGroupPointForAnimSwitch", m_endGroupPointForAnimSwitch);
    fields.Optional("toggleMobileHUD", m_toggleMobileHUD);
    fields.Optional("toggleSprintHold", m_toggleSprintHold);
    fields.Optional("toggleBuildingTypePro", m_toggleBuildingTypePro);
    fields.Optional("sliderCameraSensitivity", m_sliderCameraSensitivity);
    fields.Optional("sliderAimSensitivity", m_sliderAimSensitivity);
    fields.Optional("sliderSniperSensitivity", m_sliderSniperSensitivity);
    fields.Optional("toggleGyroscope", m_toggleGyroscope);
    fields.Optional("toggleGyroscopeOnlyAim", m_toggleGyroscopeOnlyAim);
    fields.Optional("sliderGyroscopeSensitivity", m_sliderGyroscopeSensitivity);
    fields.Optional("gyroscopeOption", m_gyroscopeOption);
    fields.Optional("gyroscopeOnlyAimOption", m_gyroscopeOnlyAimOption);
    fields.Optional("gyroscopeSensitivityOption", m_gyroscopeSensitivityOption);
    fields.Optional("toggleGamepadVibration", m_toggleGamepadVibration);
    fields.Optional("toggleAimAssist", m_toggleAimAssist);
    fields.Optional("animationDuration", m_animationDuration);
    fields.Optional("animationEase", m_animationEase);
}

void GamepadSettingsScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnBack->OnClickEvent.Add(this, &GamepadSettingsScreen::OnBtnBack);
    // This closes the panel only; the listening is stopped by the rows' StopBinding, which hangs
    // on the same button.
    m_btnCancelBind->OnClickEvent.Add(this, [this] { ShowConfirmPanelBind(false); });
    // Rebinding changes the live action, and nothing else on this screen calls SaveBindings.
    m_btnSaveBindings->OnClickEvent.Add(this, [] { Pads().SaveBindings(); });
    m_btnResetBindings->OnClickEvent.Add(this, [] { Pads().ResetBindingsToDefault(); });
    m_bindingButtonGroupSwitcher->OnClickEvent.Add(this, &GamepadSettingsScreen::OnClickBindingButtonGroupSwitcher);
    m_generalButtonGroupSwitcher->OnClickEvent.Add(this, &GamepadSettingsScreen::OnClickGeneralButtonGroupSwitcher);
    WriteOnChange(m_toggleMobileHUD, &Settings::ToggleMobileHUD);
    WriteOnChange(m_toggleSprintHold, &Settings::ToggleSprintHold);
    WriteOnChange(m_toggleBuildingTypePro, &Settings::ToggleBuildingTypePro);
    WriteOnChange(m_sliderCameraSensitivity, &Settings::GamepadCameraSensitivity);
    WriteOnChange(m_sliderAimSensitivity, &Settings::GamepadAimSensitivity);
    WriteOnChange(m_sliderSniperSensitivity, &Settings::GamepadSniperSensitivity);
    WriteOnChange(m_toggleGyroscope, &Settings::GamepadToggleGyroscope);
    WriteOnChange(m_toggleGyroscopeOnlyAim, &Settings::GamepadToggleGyroscopeOnlyAim);
    WriteOnChange(m_sliderGyroscopeSensitivity, &Settings::GamepadGyroscopeSensitivity);
    WriteOnChange(m_toggleGamepadVibration, &Settings::ToggleGamepadVibration);
    WriteOnChange(m_toggleAimAssist, &Settings::ToggleGamepadAimAssist);
    ShowConfirmPanelBind(false);
}

void GamepadSettingsScreen::OnEnable() {
    // The base step frees the mouse and locks the player's input like any other menu's.
    ScreenBase::OnEnable();
    UpdateGamepadNotFoundPanel();
    Pads().OnResetBindings.Add(this, &GamepadSettingsScreen::UpdateUI);
    // The three listeners share the screen as their owner, so a single RemoveAll(this) in
    // OnDisable takes them all off.
    Pads().OnDeviceEvent.Add(this, [this](DeviceConnectedState) { UpdateUI(); });
    Pads().OnDeviceEvent.Add(this, [this](DeviceConnectedState) { UpdateGamepadNotFoundPanel(); });
    Pads().OnDeviceEvent.Add(this, [this](DeviceConnectedState) { UpdateGyroscopeOptions(); });
    // Makes up for device and reset events that came while the screen was disabled and not
    // subscribed.
    UpdateUI();
    UpdateGyroscopeOptions();

    // The screen opens on the bindings tab whatever was selected before, and without the slide.
    // The alpha is set to full because SlideInGroup starts a group at 0.
    m_bindingButtonGroupSwitcher->MarkAsSelected(false);
    m_generalButtonGroupSwitcher->MarkAsUnSelected(false);
    m_selectedButtonGroupSwitcher = m_bindingButtonGroupSwitcher;
    m_cgGeneralGroup->Object().SetActive(false);
    m_panelBindingActionButtons->SetActive(true);
    m_cgBindingGroup->Object().SetActive(true);
    m_cgBindingGroup->SetAlpha(1);

    // Read on each opening, so that a value changed elsewhere in the meantime is shown.
    const Settings& settings = UserSettings();
    ShowStored(m_toggleMobileHUD, settings.ToggleMobileHUD);
    ShowStored(m_toggleSprintHold, settings.ToggleSprintHold);
    ShowStored(m_toggleBuildingTypePro, settings.ToggleBuildingTypePro);
    ShowStored(m_sliderCameraSensitivity, settings.GamepadCameraSensitivity);
    ShowStored(m_sliderAimSensitivity, settings.GamepadAimSensitivity);
    ShowStored(m_sliderSniperSensitivity, settings.GamepadSniperSensitivity);
    ShowStored(m_toggleGyroscope, settings.GamepadToggleGyroscope);
    ShowStored(m_toggleGyroscopeOnlyAim, settings.GamepadToggleGyroscopeOnlyAim);
    ShowStored(m_sliderGyroscopeSensitivity, settings.GamepadGyroscopeSensitivity);
    ShowStored(m_toggleGamepadVibration, settings.ToggleGamepadVibration);
    ShowStored(m_toggleAimAssist, settings.ToggleGamepadAimAssist);
}

void GamepadSettingsScreen::OnDisable() {
    ScreenBase::OnDisable();
    // The screen may be disabled during shutdown, when the core or its gamepad system no longer
    // exists and Pads() has nothing to return.
    if (Game::HasCoreHandle() && Game::CoreHandle().Has<GamepadSystem>()) {
        Pads().OnResetBindings.RemoveAll(this);
        Pads().OnDeviceEvent.RemoveAll(this);
    }
    // Puts the rows back so that the next UpdateUI starts from empty pools.
    ReleaseRows();
    m_selectedButtonGroupSwitcher = nullptr;
}

void GamepadSettingsScreen::ShowConfirmPanelBind(bool show) {
    m_panelConfirm->SetActive(show);
}

void GamepadSettingsScreen::OnBtnBack() {
    Pads().UpdateDevice();
    UI().Show<ISettingsScreen>(/*instantly=*/true);
}

// The three options are switched together, and each may be missing from the layout.
void GamepadSettingsScreen::UpdateGyroscopeOptions() {
    const bool hasGyroscope = Service<Input>().Gamepads().HasGyroscope();
    for (GameObject* option :
         {m_gyroscopeOption.Get(), m_gyroscopeOnlyAimOption.Get(), m_gyroscopeSensitivityOption.Get()})
        if (option)
            option->SetActive(hasGyroscope);
}

// Losing the pad in the middle of a rebind would leave the confirm panel open and the canvas group
// blocked by BindKey, so this path also closes the one and unblocks the other.
void GamepadSettingsScreen::UpdateGamepadNotFoundPanel() {
    if (IsGamepadUsable(Service<Input>().Gamepads().Active())) {
        m_panelGamepadNotFound->SetActive(false);
        return;
    }
    m_panelGamepadNotFound->SetActive(true);
    m_panelConfirm->SetActive(false);
    m_canvasGroup->SetInteractable(true);
}

// Clears both building pools, though just one is filled at a time: after ToggleBuildingTypePro
// changes, the rows of the other set must go too.
void GamepadSettingsScreen::ReleaseRows() {
    for (GameObjectPool* pool : {m_poolShootingBindingDisplays.Get(), m_poolBuldingBindingDisplays.Get(),
                                 m_poolBuldingTypeProBindingDisplays.Get(), m_poolNavigationBindingDisplays.Get()})
        pool->ReleaseAll();
}

// Rows follow the order of the actions in the set. An action is left out if it has no config or
// its config names another category, so one set can hold actions that this pool does not show.
void GamepadSettingsScreen::AddRows(ActionSet& set, PlayerActionCategory category, GameObjectPool& pool) {
    for (InputAction& action : set.Actions()) {
        const PlayerActionConfig* config = TryGetPlayerActionConfigByName(action.Name());
        if (!config || config->PlayerActionCategory != category)
            continue;
        if (BindingDisplay* row = pool.Get<BindingDisplay>()) {
            row->Object().SetName(action.Name());
            row->Bind(action, *m_canvasGroup, config);
        }
    }
}

// Rebuilds all rows from scratch, which makes it fit to call after a reset, a device change or a
// return to the tab. The building rows come from one of two action sets, chosen by the stored
// setting at the time of the call.
void GamepadSettingsScreen::UpdateUI() {
    ReleaseRows();
    GamepadSystem& pads = Pads();
    AddRows(pads.PlayerActionsSet(), PlayerActionCategory::Shooting, *m_poolShootingBindingDisplays);
    AddRows(pads.MenuActionsSet(), PlayerActionCategory::Navigation, *m_poolNavigationBindingDisplays);
    if (UserSettings().ToggleBuildingTypePro.Value())
        AddRows(pads.BuldingTypeProActionsSet(), PlayerActionCategory::BuldingTypePro,
                *m_poolBuldingTypeProBindingDisplays);
    else
        AddRows(pads.BuldingActionsSet(), PlayerActionCategory::Bulding, *m_poolBuldingBindingDisplays);
    Game::CoreHandle().Loop().StartCoroutine(FixLayout());
}

// Waits a frame so that the new rows are in place before the spacing is set and the layout
// rebuilt.
Sequence GamepadSettingsScreen::FixLayout() {
    // The coroutine runs on the game's loop and can outlast the screen, so it works on its own
    // reference and touches no member after the wait.
    const Ref<Column> layout = m_layoutGroupBindings;
    co_await NextFrame();
    if (!layout)
        co_return;
    layout->SetSpacing(k_bindingsSpacing);
    layout->Rectangle().RebuildLayoutNow();
}

void GamepadSettingsScreen::OnClickBindingButtonGroupSwitcher(TabButton& tab) {
    // A press on the open tab is ignored, which keeps the slide from starting over.
    if (&tab == m_selectedButtonGroupSwitcher.Get())
        return;
    // Changing ToggleBuildingTypePro does not rebuild the rows by itself, so the return to this
    // tab picks up the set now chosen.
    UpdateUI();
    m_selectedButtonGroupSwitcher = &tab;
    m_bindingButtonGroupSwitcher->MarkAsSelected(true);
    m_generalButtonGroupSwitcher->MarkAsUnSelected(true);
    // The other group goes off at once, without a fade, so the two never overlap during the slide.
    m_cgGeneralGroup->Object().SetActive(false);
    m_panelBindingActionButtons->SetActive(true);
    SlideInGroup(*m_cgBindingGroup, *m_startGroupPointForAnimSwitch, *m_endGroupPointForAnimSwitch, m_animationDuration,
                 m_animationEase);
}

// The mirror of the bindings tab's handler, except that no rows need rebuilding. The panel of
// binding buttons is hidden along with the bindings.
void GamepadSettingsScreen::OnClickGeneralButtonGroupSwitcher(TabButton& tab) {
    if (&tab == m_selectedButtonGroupSwitcher.Get())
        return;
    m_selectedButtonGroupSwitcher = m_generalButtonGroupSwitcher;
    m_generalButtonGroupSwitcher->MarkAsSelected(true);
    m_bindingButtonGroupSwitcher->MarkAsUnSelected(true);
    m_cgBindingGroup->Object().SetActive(false);
    m_panelBindingActionButtons->SetActive(false);
    SlideInGroup(*m_cgGeneralGroup, *m_startGroupPointForAnimSwitch, *m_endGroupPointForAnimSwitch, m_animationDuration,
                 m_animationEase);
}

} // namespace game
