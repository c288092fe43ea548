/*
 * Shows notices about gamepads, leads from the unknown-gamepad dialog to the settings, and keeps
 * an action's icon in step with the active pad. The notices come from a pool, and their window
 * lists the ones on view so that it can close itself a second after the last has hidden. The icon
 * display listens for device events while it is enabled; each event sets the icon's visibility at
 * once and leaves its picture to a short delayed refresh.
 */
#include "game/ui/framework/gamepad/gamepad_windows.h"

#include "game/app/api/game.h"
#include "game/app/api/game_core_handle.h"
#include "game/app/api/localization.h"
#include "game/app/api/translation_keys.h"
#include "game/character/motion/api/gamepad_configs.h"
#include "game/core/pools/game_object_pool.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "platform/input/input.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

const Gamepad& ActivePad() {
    return Service<Input>().Gamepads().Active();
}

// The core handle is checked first because the second test goes through it. Enabling and disabling
// both ask this, so the indicator does nothing when either is absent.
bool HasGamepadSystem() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<GamepadSystem>();
}

} // namespace

void DeviceNotificationContainer::Describe(Fields& fields) {
    fields.Required("labelStatus", m_labelStatus);
    fields.Optional("showSeconds", m_showSeconds);
}

DeviceNotificationContainer& DeviceNotificationContainer::Bind(const Gamepad& device, DeviceConnectedState state) {
    std::string_view key;
    if (state == DeviceConnectedState::DeviceDetached)
        key = "d_disconnected";
    else if (state == DeviceConnectedState::DeviceAttached)
        key = "d_connected";
    // Only attaching and detaching have a text; for any other state the key is empty and the label
    // keeps what it had. The style's enum name is appended untranslated.
    if (!key.empty())
        m_labelStatus->SetText(fmt::format("{}: {}", Translate(key), EnumName(device.Style())));
    return *this;
}

Sequence DeviceNotificationContainer::HideWhenRead() {
    co_await RealSeconds(m_showSeconds);
    Hide();
}

void GamepadNotificationWindow::Describe(Fields& fields) {
    WindowBase::Describe(fields);
    fields.Required("poolNotifications", m_poolNotifications);
}

void GamepadNotificationWindow::Bind(const Gamepad& device, DeviceConnectedState state) {
    DeviceNotificationContainer* container = m_poolNotifications->Get<DeviceNotificationContainer>();
    if (!container)
        return;
    container->Bind(device, state);
    container->Object().SetSiblingIndex(0);
    container->OnHideEvent.Add(this, &GamepadNotificationWindow::OnHideNotificationContainer);
    m_allActiveContainers.emplace_back(container);
    // A countdown started when the list was last empty would otherwise close the window over the
    // new notice.
    StopDelayCloseProcessing();
}

void GamepadNotificationWindow::OnHideNotificationContainer(DeviceNotificationContainer& container) {
    std::erase_if(m_allActiveContainers,
                  [&](const Ref<DeviceNotificationContainer>& shown) { return shown == &container; });
    // With two notices on view, hiding the first leaves one and starts nothing; hiding the second
    // empties the list and starts the one-second countdown.
    if (m_allActiveContainers.empty())
        StartDelayedClose(1);
}

void GamepadNotificationWindow::StartDelayedClose(float delayClose) {
    if (!Object().IsActiveInHierarchy())
        return;
    StopDelayCloseProcessing();
    m_delayCloseProcessing = Start(DelayedClose(delayClose));
}

Sequence GamepadNotificationWindow::DelayedClose(float delay) {
    // Counts unscaled frame time, so slowed or paused game time does not hold the window open. A
    // delay of 1 with frames of 0.4 s goes 0.6, 0.2, 0, and then the window hides.
    while (delay > 0) {
        co_await NextFrame();
        delay = std::max(delay - Time::UnscaledDelta(), 0.0f);
    }
    UI().Hide<GamepadNotificationWindow>(true);
}

void GamepadNotificationWindow::OnDisable() {
    WindowBase::OnDisable();
    StopDelayCloseProcessing();
    // Forgotten before the pool takes them back, so that their hiding does not start another close.
    for (const Ref<DeviceNotificationContainer>& container : m_allActiveContainers) {
        // A reference can have gone empty while its notice was still listed.
        if (container)
            container->OnHideEvent.RemoveAll(this);
    }
    m_allActiveContainers.clear();
    m_poolNotifications->ReleaseAll();
}

void GamepadUnknownDialogWindow::Describe(Fields& fields) {
    WindowBase::Describe(fields);
    fields.Required("btnClose", m_btnClose);
    fields.Required("txtMessage", m_txtMessage);
}

void GamepadUnknownDialogWindow::OnStart() {
    // Closing the dialog does not just return to what was behind it: the same click opens the
    // gamepad settings.
    m_btnClose->OnClickEvent.Add(this, &GamepadUnknownDialogWindow::OpenGamepadSettings);
}

void GamepadUnknownDialogWindow::OpenGamepadSettings() {
    UI().Hide<GamepadUnknownDialogWindow>(false);
    UI().Show<IGamepadSettingsScreen>(false);
}

void GamepadBindingIndicatorDisplay::Describe(Fields& fields) {
    fields.Required("playerActionType", m_playerActionTypeConfig);
    fields.Required("iconAction", m_iconAction);
}

void GamepadBindingIndicatorDisplay::OnEnable() {
    if (!HasGamepadSystem())
        return;
    GamepadSystem& pads = Game::CoreHandle().GamepadSystem();
    pads.OnDeviceEvent.Add(this, &GamepadBindingIndicatorDisplay::Show);
    Show(pads.CurrentConnectedState());
    if (!m_playerActionType)
        FindAction();
    // The active pad has the last word over the state shown above: without an attached pad the
    // icon ends up hidden.
    if (ActivePad().IsAttached())
        UpdateUI();
    else
        Show(DeviceConnectedState::DeviceDetached);
}

void GamepadBindingIndicatorDisplay::OnDisable() {
    if (HasGamepadSystem())
        Game::CoreHandle().GamepadSystem().OnDeviceEvent.RemoveAll(this);
}

void GamepadBindingIndicatorDisplay::UpdateUI() {
    // Restarting the wait folds a burst of calls, such as those made while enabling, into one
    // refresh after the last of them.
    m_refresh.Stop();
    m_refresh = Start(DelayedRefresh());
}

void GamepadBindingIndicatorDisplay::Show(DeviceConnectedState state) {
    UpdateUI();
    GameObject& icon = m_iconAction->Object();
    if (state == DeviceConnectedState::DeviceChanged)
        icon.SetActive(ActivePad().IsAttached());
    else if (state == DeviceConnectedState::DeviceAttached)
        icon.SetActive(true);
    // Runs after the cases above and overrides them, so an attach event still ends with a hidden
    // icon if the active pad itself is not attached.
    if (state == DeviceConnectedState::DeviceDetached || !ActivePad().IsAttached())
        icon.SetActive(false);
}

/// The sets are replaced whole on a change of pad, so the action is found afresh.
Sequence GamepadBindingIndicatorDisplay::DelayedRefresh() {
    co_await RealSeconds(0.01);
    FindAction();
    if (!m_playerActionType)
        co_return;
    const IGamepadConfigs& configs = *Game::Config().gamepadConfig;
    const std::span<const Binding> bindings = m_playerActionType->Bindings();
    // Only the first binding decides the picture. An action with no bindings gets the unknown
    // icon, while a binding name without a configuration leaves the current sprite as it is.
    if (bindings.empty()) {
        m_iconAction->SetSprite(configs.IconUnknown);
    } else if (const KeyBindConfig* key = configs.TryGetKeyBindConfigByName(BindingName(bindings.front()))) {
        m_iconAction->SetSprite(key->GetKeyIconByDevice(ActivePad().Style()));
    }
}

void GamepadBindingIndicatorDisplay::FindAction() {
    // A lookup that finds nothing keeps the action found earlier.
    if (InputAction* action = Game::CoreHandle().GamepadSystem().FindAction(m_playerActionTypeConfig))
        m_playerActionType = action;
}

} // namespace game
