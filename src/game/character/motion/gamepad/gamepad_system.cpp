/*
 * Keeps four sets of input actions bound to the active gamepad and stores their bindings in the
 * user profile, with a text entry for each pad style. The constructor builds the default sets,
 * lays the saved bindings over them and then listens for pads being attached, detached or made
 * active. Such news loads the bindings again for the style of the pad now active, before listeners
 * hear of it. Saving into an existing list writes the entry of that style and leaves the others
 * alone.
 */
#include "game/character/motion/api/gamepad_system.h"

#include "game/app/api/game.h"
#include "game/app/api/game_core_handle.h"
#include "game/app/api/session.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/ui_manager.h"

namespace game {
namespace {

using C = GamepadControl;

Input& Devices() {
    return Service<Input>();
}

bool HasKnownStyle() {
    return Devices().Gamepads().Active().Style() != DeviceStyle::Unknown;
}

// The result indexes the saved lists, so it must stay below k_deviceStyleCount. Reordering the
// styles would hand stored entries to other pads.
std::size_t StyleIndex() {
    return static_cast<std::size_t>(Devices().Gamepads().Active().Style());
}

/// The Escape key ends a rebinding and never becomes a binding.
ListenOptions RebindingOptions() {
    return {.onFound =
                [](InputAction& action, Binding binding) {
                    if (binding != Binding(Key::Escape))
                        return true;
                    action.StopListening();
                    return false;
                },
            .onRejected = [](InputAction&, Binding,
                             BindingRejection reason) { LogWarning("Binding rejected... {}", EnumName(reason)); }};
}

template <typename Set>
std::unique_ptr<Set> NewSet() {
    auto set = std::make_unique<Set>(Devices());
    // Done for each new set, so that one put in place by a load or a reset still refuses Escape
    // while rebinding.
    set->SetListenOptions(RebindingOptions());
    return set;
}

void Bind(InputAction& action, Binding binding) {
    action.AddBinding(binding);
}

/// One list of saved bindings in the profile, with an entry for each style of pad.
struct SavedList {
    std::vector<std::string>& entries;

    /// A list cut short somewhere must still have a place for every style.
    void PadToAllStyles() {
        // An empty list stays empty, since Load and Save treat that as a case of its own. The
        // places added hold empty text, which Load answers with the defaults.
        if (!entries.empty() && entries.size() < k_deviceStyleCount)
            entries.resize(k_deviceStyleCount);
    }
};

template <typename Set>
void Load(std::unique_ptr<Set>& set, std::vector<std::string>& entries, GamepadSystem& system) {
    SavedList list{entries};
    if (list.entries.empty()) {
        // On a fresh profile the first call lands here, and the save makes room in all four lists.
        // The next three calls then find empty entries and take the defaults, while this set stays
        // as it was.
        system.SaveBindings();
        return;
    }
    list.PadToAllStyles();
    const std::string& text = list.entries[StyleIndex()];
    // Text that is missing or fails to load replaces the whole set, not single actions in it.
    if (text.empty() || !set->Load(text))
        set = Set::CreateWithDefaultBindings();
}

template <typename Set>
void Save(const Set& set, std::vector<std::string>& entries) {
    SavedList list{entries};
    if (list.entries.empty()) {
        // The first save only makes room; the next one keeps the bindings.
        list.entries.assign(k_deviceStyleCount, "");
        return;
    }
    list.PadToAllStyles();
    list.entries[StyleIndex()] = set.Save();
}

} // namespace

std::unique_ptr<PlayerControllerActions> PlayerControllerActions::CreateWithDefaultBindings() {
    auto set = NewSet<PlayerControllerActions>();
    // Without a known style the set comes back with no bindings at all, not even the Escape key
    // for Cancel.
    if (!HasKnownStyle())
        return set;
    const std::pair<InputAction&, Binding> defaults[] = {
        {set->MoveLeft, C::LeftStickLeft},
        {set->MoveRight, C::LeftStickRight},
        {set->MoveDown, C::LeftStickDown},
        {set->MoveUp, C::LeftStickUp},
        {set->MoveCameraLeft, C::RightStickLeft},
        {set->MoveCameraRight, C::RightStickRight},
        {set->MoveCameraDown, C::RightStickDown},
        {set->MoveCameraUp, C::RightStickUp},
        {set->Jump, C::Action1},
        {set->Crouch, C::RightStickButton},
        {set->Sprint, C::LeftStickButton},
        {set->Aim, C::LeftTrigger},
        {set->Shoot, C::RightTrigger},
        {set->Reload, C::Action3},
        {set->SwitchMode, C::Action2},
        {set->PreviousItem, C::LeftBumper},
        {set->NextItem, C::RightBumper},
        {set->TogglePickMelee, C::Action4},
        {set->UseArmor, C::DPadLeft},
        {set->UseHealth, C::DPadRight},
        {set->ReplaceWeapon, C::DPadUp},
        {set->Emote, C::DPadDown},
        {set->Pause, C::RightCommand},
        {set->Cancel, Key::Escape},
    };
    for (auto& [action, binding] : defaults)
        Bind(action, binding);
    return set;
}

std::unique_ptr<MenuControllerActions> MenuControllerActions::CreateWithDefaultBindings() {
    auto set = NewSet<MenuControllerActions>();
    if (HasKnownStyle()) {
        Bind(set->NavigationLeft, C::DPadLeft);
        Bind(set->NavigationRight, C::DPadRight);
        Bind(set->Confirm, C::Action1);
        Bind(set->Reject, C::Action2);
    }
    return set;
}

std::unique_ptr<BuldingControllerActions> BuldingControllerActions::CreateWithDefaultBindings() {
    auto set = NewSet<BuldingControllerActions>();
    if (HasKnownStyle()) {
        Bind(set->PreviousBuilding, C::LeftBumper);
        Bind(set->NextBuilding, C::RightBumper);
        Bind(set->PlaceBuilding, C::RightTrigger);
    }
    return set;
}

std::unique_ptr<BuldingTypeProControllerActions> BuldingTypeProControllerActions::CreateWithDefaultBindings() {
    auto set = NewSet<BuldingTypeProControllerActions>();
    if (HasKnownStyle()) {
        Bind(set->PlaceBuildingWall, C::RightTrigger);
        Bind(set->PlaceBuildingWindow, C::LeftBumper);
        Bind(set->PlaceBuildingLadder, C::LeftTrigger);
        Bind(set->PlaceBuildingFloor, C::RightBumper);
    }
    return set;
}

GamepadSystem::GamepadSystem() {
    // The sets must exist before the load, which calls into them and may save all four.
    CreateDefaultSets();
    LoadBindings();
    Gamepads& pads = Devices().Gamepads();
    pads.OnAttachedEvent.Add(this,
                             [this](const Gamepad& pad) { OnDeviceNews(pad, DeviceConnectedState::DeviceAttached); });
    pads.OnDetachedEvent.Add(this,
                             [this](const Gamepad& pad) { OnDeviceNews(pad, DeviceConnectedState::DeviceDetached); });
    pads.OnActiveChangedEvent.Add(
        this, [this](const Gamepad& pad) { OnDeviceNews(pad, DeviceConnectedState::DeviceChanged); });
}

GamepadSystem::~GamepadSystem() = default;

void GamepadSystem::CreateDefaultSets() {
    m_playerActionsSet = PlayerControllerActions::CreateWithDefaultBindings();
    m_menuActionsSet = MenuControllerActions::CreateWithDefaultBindings();
    m_buldingActionsSet = BuldingControllerActions::CreateWithDefaultBindings();
    m_buldingTypeProActionsSet = BuldingTypeProControllerActions::CreateWithDefaultBindings();
}

// Matches by enumerator name, so an action must bear the same name as its PlayerActionType. The
// search goes on after a hit: a name found in two sets yields the later set's action, and null
// means that no set has it. Look the action up again after a load or a reset, as either can
// replace the sets.
InputAction* GamepadSystem::FindAction(PlayerActionType type) const {
    const std::string_view name = EnumName(type);
    InputAction* found = nullptr;
    for (ActionSet* set :
         std::initializer_list<ActionSet*>{m_playerActionsSet.get(), m_menuActionsSet.get(), m_buldingActionsSet.get(),
                                           m_buldingTypeProActionsSet.get()}) {
        if (InputAction* action = set->FindAction(name))
            found = action;
    }
    return found;
}

void GamepadSystem::LoadBindings() {
    UserProfile& profile = Profile();
    Load(m_playerActionsSet, profile.gamepadBindings, *this);
    Load(m_menuActionsSet, profile.gamepadInMenuBindings, *this);
    Load(m_buldingActionsSet, profile.gamepadBuldingBindings, *this);
    Load(m_buldingTypeProActionsSet, profile.gamepadBuldingTypeProBindings, *this);
}

void GamepadSystem::SaveBindings() {
    UserProfile& profile = Profile();
    Save(*m_playerActionsSet, profile.gamepadBindings);
    Save(*m_menuActionsSet, profile.gamepadInMenuBindings);
    Save(*m_buldingActionsSet, profile.gamepadBuldingBindings);
    Save(*m_buldingTypeProActionsSet, profile.gamepadBuldingTypeProBindings);
    // Fires even when Save has only made room, so listeners can hear Update in the middle of
    // LoadBindings.
    OnDeviceEvent(DeviceConnectedState::Update);
}

void GamepadSystem::ResetBindingsToDefault() {
    // The new sets must be in place before the save, which puts them over the active style's
    // entries. Entries of other styles survive the reset.
    CreateDefaultSets();
    SaveBindings();
    OnResetBindings();
}

void GamepadSystem::OnDeviceNews(const Gamepad& device, DeviceConnectedState state) {
    if (device.Class() == DeviceClass::Remote || device.Class() == DeviceClass::TouchScreen)
        return;
    // An unknown class counts as a pad. A class that is neither ignored above nor a pad still
    // reloads the bindings, but opens no window.
    const bool isPad = device.Class() == DeviceClass::Controller || device.Class() == DeviceClass::Unknown;
    const bool hasUI = Game::HasCoreHandle() && Game::CoreHandle().HasUI();
    if (state != DeviceConnectedState::DeviceChanged && isPad && hasUI)
        UI().Show<IGamepadNotificationWindow>(true).Bind(device, state);
    // Goes by the style of the active pad, which need not be `device`. It comes before the event
    // so that listeners find the new bindings.
    LoadBindings();
    m_currentConnectedState = state;
    OnDeviceEvent(state);
    // An unknown style has no default bindings to offer. Only attaching such a pad opens the
    // dialog, not detaching or activating it.
    if (state == DeviceConnectedState::DeviceAttached && device.Style() == DeviceStyle::Unknown && isPad && hasUI)
        UI().Show<IGamepadUnknownDialogWindow>(true);
}

} // namespace game
