#pragma once

#include "game/core/prelude.h"
#include "platform/input/action_set.h"

namespace game {

/// Every action that a gamepad can be bound to. The names are those of the actions in their sets, and so of the saved
/// bindings, and part of their texts' keys.
// clang-format off
enum class PlayerActionType {
    None, MoveLeft, MoveRight, MoveDown, MoveUp, Move, MoveCameraLeft, MoveCameraRight, MoveCameraDown, MoveCameraUp,
    MoveCamera, Jump, Crouch, Sprint, Shoot, Aim, Reload, PreviousItem, NextItem, TogglePickMelee, ReplaceWeapon,
    UseArmor, UseHealth, SwitchMode, Emote, Pause, PreviousBuilding, NextBuilding, PlaceBuilding, Confirm, Reject,
    NavigationLeft, NavigationRight, PlaceBuildingWall, PlaceBuildingWindow, PlaceBuildingLadder, PlaceBuildingFloor
};
// clang-format on
ENUM_NAMES(PlayerActionType, None, MoveLeft, MoveRight, MoveDown, MoveUp, Move, MoveCameraLeft, MoveCameraRight,
           MoveCameraDown, MoveCameraUp, MoveCamera, Jump, Crouch, Sprint, Shoot, Aim, Reload, PreviousItem, NextItem,
           TogglePickMelee, ReplaceWeapon, UseArmor, UseHealth, SwitchMode, Emote, Pause, PreviousBuilding,
           NextBuilding, PlaceBuilding, Confirm, Reject, NavigationLeft, NavigationRight, PlaceBuildingWall,
           PlaceBuildingWindow, PlaceBuildingLadder, PlaceBuildingFloor);

/// How the settings screen groups the actions.
enum class PlayerActionCategory { Shooting, Bulding, Navigation, BuldingTypePro };
ENUM_NAMES(PlayerActionCategory, Shooting, Bulding, Navigation, BuldingTypePro);

/// News of the gamepads: `Update` is a change of bindings, `DeviceChanged` another pad becoming the active one.
enum class DeviceConnectedState { Update, DeviceAttached, DeviceDetached, DeviceChanged };
ENUM_NAMES(DeviceConnectedState, Update, DeviceAttached, DeviceDetached, DeviceChanged);

/// The actions of a match.
struct PlayerControllerActions final : ActionSet {
    using ActionSet::ActionSet;
    static std::unique_ptr<PlayerControllerActions> CreateWithDefaultBindings();

    InputAction& MoveLeft = AddAction("MoveLeft");
    InputAction& MoveRight = AddAction("MoveRight");
    InputAction& MoveDown = AddAction("MoveDown");
    InputAction& MoveUp = AddAction("MoveUp");
    TwoAxisAction Move{MoveLeft, MoveRight, MoveDown, MoveUp};
    InputAction& MoveCameraLeft = AddAction("MoveCameraLeft");
    InputAction& MoveCameraRight = AddAction("MoveCameraRight");
    InputAction& MoveCameraDown = AddAction("MoveCameraDown");
    InputAction& MoveCameraUp = AddAction("MoveCameraUp");
    TwoAxisAction MoveCamera{MoveCameraLeft, MoveCameraRight, MoveCameraDown, MoveCameraUp};
    InputAction& Jump = AddAction("Jump");
    InputAction& Crouch = AddAction("Crouch");
    InputAction& Sprint = AddAction("Sprint");
    InputAction& Aim = AddAction("Aim");
    InputAction& Shoot = AddAction("Shoot");
    InputAction& Reload = AddAction("Reload");
    InputAction& SwitchMode = AddAction("SwitchMode");
    InputAction& PreviousItem = AddAction("PreviousItem");
    InputAction& NextItem = AddAction("NextItem");
    InputAction& TogglePickMelee = AddAction("TogglePickMelee");
    InputAction& UseArmor = AddAction("UseArmor");
    InputAction& UseHealth = AddAction("UseHealth");
    InputAction& ReplaceWeapon = AddAction("ReplaceWeapon");
    InputAction& Emote = AddAction("Emote");
    InputAction& Pause = AddAction("Pause");
    InputAction& Cancel = AddAction("Cancel");
};

struct MenuControllerActions final : ActionSet {
    using ActionSet::ActionSet;
    static std::unique_ptr<MenuControllerActions> CreateWithDefaultBindings();

    InputAction& NavigationLeft = AddAction("NavigationLeft");
    InputAction& NavigationRight = AddAction("NavigationRight");
    InputAction& Confirm = AddAction("Confirm");
    InputAction& Reject = AddAction("Reject");
};

/// Building that steps through the pieces.
struct BuldingControllerActions final : ActionSet {
    using ActionSet::ActionSet;
    static std::unique_ptr<BuldingControllerActions> CreateWithDefaultBindings();

    InputAction& PreviousBuilding = AddAction("PreviousBuilding");
    InputAction& NextBuilding = AddAction("NextBuilding");
    InputAction& PlaceBuilding = AddAction("PlaceBuilding");
};

/// Building with a button for each piece.
struct BuldingTypeProControllerActions final : ActionSet {
    using ActionSet::ActionSet;
    static std::unique_ptr<BuldingTypeProControllerActions> CreateWithDefaultBindings();

    InputAction& PlaceBuildingWall = AddAction("PlaceBuildingWall");
    InputAction& PlaceBuildingWindow = AddAction("PlaceBuildingWindow");
    InputAction& PlaceBuildingLadder = AddAction("PlaceBuildingLadder");
    InputAction& PlaceBuildingFloor = AddAction("PlaceBuildingFloor");
};

/// The gamepad's action sets, with the player's bindings kept for each style of pad:
/// `Game::CoreHandle().GamepadSystem()`. The sets are replaced whole on a reset and on a change of style, so keep
/// actions in a `Ref`.
class GamepadSystem final : public Tracked {
public:
    Event<> OnResetBindings;
    Event<DeviceConnectedState> OnDeviceEvent;

    GamepadSystem();
    ~GamepadSystem() override;

    PlayerControllerActions& PlayerActionsSet() const { return *m_playerActionsSet; }
    MenuControllerActions& MenuActionsSet() const { return *m_menuActionsSet; }
    BuldingControllerActions& BuldingActionsSet() const { return *m_buldingActionsSet; }
    BuldingTypeProControllerActions& BuldingTypeProActionsSet() const { return *m_buldingTypeProActionsSet; }
    /// Null where no set has it; `Move` and `MoveCamera` are no single action.
    InputAction* FindAction(PlayerActionType type) const;
    DeviceConnectedState CurrentConnectedState() const { return m_currentConnectedState; }

    /// For the active pad's style.
    void SaveBindings();
    void LoadBindings();
    void ResetBindingsToDefault();
    /// Tells the listeners that the bindings may have changed.
    void UpdateDevice() { OnDeviceEvent(DeviceConnectedState::Update); }

private:
    void CreateDefaultSets();
    void OnDeviceNews(const Gamepad& device, DeviceConnectedState state);

    std::unique_ptr<PlayerControllerActions> m_playerActionsSet;
    std::unique_ptr<MenuControllerActions> m_menuActionsSet;
    std::unique_ptr<BuldingControllerActions> m_buldingActionsSet;
    std::unique_ptr<BuldingTypeProControllerActions> m_buldingTypeProActionsSet;
    DeviceConnectedState m_currentConnectedState = DeviceConnectedState::Update;
};

/// The window that lists gamepads coming and going.
class IGamepadNotificationWindow {
public:
    virtual ~IGamepadNotificationWindow() = default;
    virtual void Bind(const Gamepad& device, DeviceConnectedState state) = 0;
};

/// The window that leads to the settings when a pad of unknown style is plugged in.
class IGamepadUnknownDialogWindow {
public:
    virtual ~IGamepadUnknownDialogWindow() = default;
};

} // namespace game
