#pragma once

#include "game/character/motion/api/gamepad_system.h"
#include "game/ui/framework/api/ui_component.h"

namespace platform {
class Button;
class Image;
class Label;
} // namespace platform

namespace game {

class GameObjectPool;

/// One notice of a pad coming or going. It hides itself once it has been read.
class DeviceNotificationContainer final : public Component {
public:
    /// Raised as it hides, after which it forgets every subscriber.
    Event<DeviceNotificationContainer&> OnHideEvent;

    DeviceNotificationContainer& Bind(const Gamepad& device, DeviceConnectedState state);
    void Hide() { Object().SetActive(false); }

    void Describe(Fields& fields) override;

private:
    void OnEnable() override { Start(HideWhenRead()); }
    void OnDisable() override { OnHideEvent.RaiseAndClear(*this); }
    Sequence HideWhenRead();

    Ref<Label> m_labelStatus;
    float m_showSeconds = 2.5f;
};

/// Stacks a notice for each pad that comes or goes, the newest first, and closes a second after the last has gone.
class GamepadNotificationWindow final : public WindowBase,
                                        public IGamepadNotificationWindow,
                                        public ISkippableOnBackEvent {
public:
    void Bind(const Gamepad& device, DeviceConnectedState state) override;
    void StopDelayCloseProcessing() { m_delayCloseProcessing.Stop(); }
    void StartDelayedClose(float delayClose);
    void OnHideNotificationContainer(DeviceNotificationContainer& container);

    void Describe(Fields& fields) override;

private:
    void OnDisable() override;
    Sequence DelayedClose(float delay);

    Ref<GameObjectPool> m_poolNotifications;
    SequenceHandle m_delayCloseProcessing;
    std::vector<Ref<DeviceNotificationContainer>> m_allActiveContainers;
};

/// Tells the player that the pad's style is unknown, and leads to the gamepad settings.
class GamepadUnknownDialogWindow final : public WindowBase, public IGamepadUnknownDialogWindow {
public:
    void OpenGamepadSettings();

    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    Ref<Button> m_btnClose;
    Ref<Label> m_txtMessage;
};

/// Shows the picture of the pad's control that is bound to one action, while a pad is plugged in.
class GamepadBindingIndicatorDisplay final : public Component {
public:
    /// Refreshes the picture a moment later, once the sets have settled.
    void UpdateUI();

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Show(DeviceConnectedState state);
    Sequence DelayedRefresh();
    void FindAction();

    PlayerActionType m_playerActionTypeConfig = PlayerActionType::None;
    Ref<Image> m_iconAction;
    Ref<InputAction> m_playerActionType;
    SequenceHandle m_refresh;
};

} // namespace game
