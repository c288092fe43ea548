/*
 * Decides which source feeds the character and whether its input counts in this frame. OnPreUpdate
 * clears the active snapshot and may change source when another device is touched; OnUpdate then
 * works out the gate, lets the source fill the snapshot, masks it and notifies listeners. Both do
 * nothing unless a local actor is bound. Changes of source go through Activate, which keeps one
 * source enabled and gives it the pre-input callback. The chosen platform is stored in InputConfig
 * rather than in the manager, so it outlasts a single character.
 */
#include "game/character/motion/input/character_input_manager.h"

#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_stats.h"
#include "game/character/motion/ground/character_movement.h"
#include "game/character/motion/input/character_input_gamepad.h"
#include "game/character/motion/input/character_input_mobile.h"
#include "game/character/motion/input/character_input_standalone.h"
#include "game/character/motion/input/touch/mobile_input_ui.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/countdown_timer_network.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"
#include "game/world/api/building_system_manager.h"
#include "platform/input/input.h"

namespace game {
namespace {

using A = CharacterInputAction;

// A mode without this timer counts as one whose timer is off.
bool IsRunning(const CountdownTimerNetwork* timer) {
    return timer && timer->IsOn();
}

template <typename Source>
Source* As(const Ref<CharacterInputBase>& source) {
    // Gives null when the component in the field is of another type, so callers of the typed
    // getters must check.
    return dynamic_cast<Source*>(source.Get());
}

MobileInputUI* FindMobileInputUI() {
    if (!Game::HasCoreHandle() || !Game::CoreHandle().HasUI() || !UI().Get<IHUDScreen>())
        return nullptr;
    // Inactive objects are searched too, because the touch controls are hidden while another
    // source is in use.
    return UI().ComponentOf<IHUDScreen>().Object().FindInDescendants<MobileInputUI>(Inactive::Include);
}

/// The keys and buttons that tell of a desktop player at the keyboard.
bool WasKeyboardUsed(const Input& input) {
    // Moving the mouse does not count, only its left and right buttons.
    return input.WasAnyKeyPressed() || input.WasPressed(MouseButton::Left) || input.WasPressed(MouseButton::Right);
}

} // namespace

void InputManagerConfig::Describe(Fields& fields) {
    // Merely the starting value: SetUserModeInput overwrites it at every change of platform.
    fields.Optional("TargetPlatform", TargetPlatform);
    fields.Optional("AutoDetectionPlatform", AutoDetectionPlatform);
    fields.Optional("DurationOfHoldAction", DurationOfHoldAction);
}

void CharacterInputManager::Describe(Fields& fields) {
    fields.Required("standaloneInput", m_standaloneInput);
    fields.Required("mobileInput", m_mobileInput);
    fields.Required("dummyInput", m_dummyInput);
    fields.Required("botInput", m_botInput);
    fields.Required("gamepadInput", m_gamepadInput);
}

void CharacterInputManager::OnCreate() {
    // Keeps m_input valid from the start, since Input() dereferences it unchecked; the real source
    // is chosen only once the game has launched.
    m_input = m_dummyInput;
}

void CharacterInputManager::OnDestroy() {
    OnChangeIgnoreInputFlagEvent.Clear();
    // The services and the runner hang on the core handle, so without it there is nothing left to
    // unsubscribe from. While it exists the handlers must go, as they hold this pointer.
    if (!Game::HasCoreHandle())
        return;
    Service<platform::Input>().Gamepads().OnAttachedEvent.RemoveAll(this);
    Service<platform::Input>().Gamepads().OnDetachedEvent.RemoveAll(this);
    if (Game::CoreHandle().Has<IGameProcessor>())
        Runner().OnGameLaunchedEvent.RemoveAll(this);
}

CharacterInputStandalone* CharacterInputManager::InputStandalone() const {
    return As<CharacterInputStandalone>(m_standaloneInput);
}
CharacterInputMobile* CharacterInputManager::InputMobile() const {
    return As<CharacterInputMobile>(m_mobileInput);
}
CharacterInputGamepad* CharacterInputManager::InputGamepad() const {
    return As<CharacterInputGamepad>(m_gamepadInput);
}
CharacterBotInput* CharacterInputManager::BotInput() const {
    return As<CharacterBotInput>(m_botInput);
}

void CharacterInputManager::SetIgnoreInputMask(CharacterInputAction mask) {
    // Replaces the whole mask. Listeners receive the new mask with true, and no separate call for
    // flags that it dropped.
    m_ignoreMask = mask;
    OnChangeIgnoreInputFlagEvent(mask, true);
}

void CharacterInputManager::SetIgnoreInputFlag(CharacterInputAction flag, bool ignore) {
    const int bits = static_cast<int>(flag);
    const int mask = static_cast<int>(m_ignoreMask);
    // Other flags stay as they are: from binary 0101, ignoring 0010 gives 0111, and no longer
    // ignoring 0100 gives 0001.
    m_ignoreMask = static_cast<CharacterInputAction>(ignore ? mask | bits : mask & ~bits);
    OnChangeIgnoreInputFlagEvent(flag, ignore);
}

void CharacterInputManager::ClearAllIgnoredInputs() {
    m_ignoreMask = A::None;
    // Listeners see None with false here, which stands for every flag being lifted at once.
    OnChangeIgnoreInputFlagEvent(A::None, false);
}

void CharacterInputManager::Bind(ICharacterHandler& character) {
    m_character = &character;
    // Null when the character moves by some other class; OnUpdate then passes no crouch on.
    m_movement = dynamic_cast<CharacterMovement*>(&character.Movement());
    MobileInputUI* touchControls = FindMobileInputUI();
    // All five are bound up front, so a later change of source needs no character or touch
    // controls handed to it.
    for (const Ref<CharacterInputBase>& source :
         {m_dummyInput, m_botInput, m_standaloneInput, m_mobileInput, m_gamepadInput})
        source->Bind(character, touchControls);
    if (character.IsLocalUser()) {
        Gamepads& pads = Service<platform::Input>().Gamepads();
        pads.OnAttachedEvent.Add(this, [this](const Gamepad& pad) {
            if (pad.IsAttached())
                SetUserModeInput(true, CurrentInputPlatform());
        });
        // With auto-switching on, the platform passed is ignored and PickPlatform decides anew, so
        // unplugging the last pad falls back to keyboard or touch if detection is enabled.
        pads.OnDetachedEvent.Add(this, [this](const Gamepad&) { SetUserModeInput(true, CurrentInputPlatform()); });
    }
    if (!character.IsLocalActor())
        return;
    // A character spawned into a match already on screen, as the tutorial's targets are, takes its source at once.
    Runner().WhenGameLaunched(this, &CharacterInputManager::AutoSelectPlayerInput);
}

bool CharacterInputManager::IsOwned() const {
    // Also false before Bind, which keeps the frame methods away from a null character.
    return m_character && m_character->IsLocalActor();
}

void CharacterInputManager::AutoSelectPlayerInput() {
    if (m_character->BotMode() != BotMode::Off)
        SetBotModeInput();
    else
        SetUserModeInput(true, CurrentInputPlatform());
}

/// Any pad wins; otherwise a desktop plays by keyboard and anything else by touch.
eTargetPlatform CharacterInputManager::PickPlatform() {
    // With detection off this is the platform last stored, so an automatic switch keeps the
    // player's current one.
    if (!InputConfig().AutoDetectionPlatform)
        return InputConfig().TargetPlatform;
    if (Service<platform::Input>().Gamepads().Count() > 0)
        return eTargetPlatform::Gamepad;
    return IsDesktopPlayer() ? eTargetPlatform::Standalone : eTargetPlatform::Mobile;
}

void CharacterInputManager::SetUserModeInput(bool autoSwitching, eTargetPlatform platform) {
    // An automatic switch activates its source even if the platform is unchanged. It has to: at
    // launch the config may already name the platform while the dummy is still active, and after
    // bot mode the stored platform is still the user's.
    if (autoSwitching)
        platform = PickPlatform();
    else if (platform == InputConfig().TargetPlatform)
        return;
    InputConfig().TargetPlatform = platform;
    switch (platform) {
    case eTargetPlatform::Standalone: Activate(*m_standaloneInput); break;
    case eTargetPlatform::Mobile: Activate(*m_mobileInput); break;
    case eTargetPlatform::Gamepad: Activate(*m_gamepadInput); break;
    default: m_input->SetOnPreInputUpdated([this] { RunPreInputUpdated(); }); break;
    }
}

void CharacterInputManager::SetBotModeInput() {
    // Leaves building mode first, so that the bot does not start with a piece in preview.
    if (IBuildingSystemManager* building = m_character->BuildingSystemManager())
        building->TryEnableBuildingMode(false);
    Activate(*m_botInput);
}

/// Switches the others off first, so that a source's disable hook never undoes what the chosen one shows.
void CharacterInputManager::Activate(CharacterInputBase& source) {
    for (const Ref<CharacterInputBase>& other :
         {m_dummyInput, m_botInput, m_standaloneInput, m_mobileInput, m_gamepadInput}) {
        if (other.Get() != &source)
            other->Enable(false);
    }
    source.Enable(true);
    m_input = &source;
    // Has to follow Enable, which clears the callback.
    source.SetOnPreInputUpdated([this] { RunPreInputUpdated(); });
}

void CharacterInputManager::RunPreInputUpdated() {
    // Runs from inside the source's TryUpdate, before devices are read; listeners of the first
    // event are done before those of the second start.
    OnPreInputUpdated_1();
    OnPreInputUpdated_2();
}

void CharacterInputManager::OnPreUpdate() {
    if (!IsOwned())
        return;
    m_input->ResetSnapshot();
    // While the dummy is active no source has been chosen yet, and a stray key or touch must not
    // choose one early.
    if (m_character->IsLocalUser() && m_input != m_dummyInput)
        SwitchOnDeviceActivity();
}

void CharacterInputManager::SwitchOnDeviceActivity() {
    const platform::Input& input = Service<platform::Input>();
    const eTargetPlatform platform = CurrentInputPlatform();
    // Called ahead of the branches on purpose: it also stores the pad's values, and skipping it in
    // some frames would make an old change look new later. When several devices are used at once,
    // touch comes before pad and pad before keyboard.
    const bool padUsed = WasGamepadUsed();
    if (platform != eTargetPlatform::Mobile && !input.Touches().empty())
        SetUserModeInput(false, eTargetPlatform::Mobile);
    else if (platform != eTargetPlatform::Gamepad && padUsed)
        SetUserModeInput(false, eTargetPlatform::Gamepad);
    // After a pad or a touch of the screen, a desktop player must still be able to take up the keyboard again.
    else if (platform != eTargetPlatform::Standalone && input.Touches().empty() && WasKeyboardUsed(input) &&
             IsDesktopPlayer())
        SetUserModeInput(false, eTargetPlatform::Standalone);
}

bool CharacterInputManager::WasGamepadUsed() {
    const Gamepad& pad = Service<platform::Input>().Gamepads().Active();
    bool used = false;
    for (std::size_t index = 0; index < m_lastPadValues.size(); ++index) {
        const auto control = static_cast<GamepadControl>(index);
        // Any difference counts, however small: a stick going from 0 to 0.01 is use, while one
        // held still at 0.8 is not. The value is stored for every control, even after use has been
        // found.
        used = used || pad.WasPressed(control) || pad.Value(control) != m_lastPadValues[index];
        m_lastPadValues[index] = pad.Value(control);
    }
    // Values may also change because the pad went away, and that must not select it.
    return used && pad.IsAttached();
}

void CharacterInputManager::OnUpdate() {
    if (!IsOwned())
        return;
    const IGameMode* mode = RunningMode();
    const bool allowed = UpdateGate(mode);
    m_inputAvailable = allowed;
    // The source is called even when input is refused, with false, and decides itself whether the
    // frame goes on.
    if (mode && m_input->TryUpdate(allowed))
        PostProcess();
    // The mode is fetched again, since listeners have run in between. The crouch is handed on in
    // refused frames too.
    if (m_movement && RunningMode())
        m_movement->SetIsCrouch(m_input->Snapshot().crouch);
}

/// Input is allowed while players are awaited and in the stage after the end, but not in a countdown before the start.
bool CharacterInputManager::UpdateGate(const IGameMode* mode) {
    m_isPostEndStage = false;
    if (!mode)
        return false;
    bool timersAllow = true;
    // A mode without a main timer, or one still waiting for players, passes. Otherwise the main or
    // the post-end timer must run: before the start both are off, so input is refused.
    if (mode->TryGetGameModeTimer() && !IsRunning(mode->TryGetGameModeWaitingPlayersTimer())) {
        timersAllow = IsRunning(mode->TryGetGameModeTimer());
        if (const CountdownTimerNetwork* postEnd = mode->TryGetGameModePostEndTimer()) {
            m_isPostEndStage = IsRunning(postEnd);
            timersAllow = timersAllow || m_isPostEndStage;
        }
    }
    // The user lock does not hold back characters in bot mode.
    const bool isLocked = m_character->BotMode() == BotMode::Off && Runner().InputUserLockEnabled();
    return mode->State() == EGameModeState::Processing && !m_character->Stats().IsDead() && timersAllow && !isLocked;
}

void CharacterInputManager::PostProcess() {
    InputSnapshot& snapshot = m_input->Snapshot();
    // After the end players may still move and look, but not shoot.
    if (m_isPostEndStage)
        snapshot.fire = snapshot.fireDown = false;
    // Masked before the pause check, so an ignored pause opens no screen, and before the
    // notification, so listeners see the final snapshot.
    ApplyIgnoreMask(snapshot);
    if (snapshot.pause && Game::CoreHandle().HasUI())
        UI().Show<IPauseScreen>(true);
    OnInputUpdated();
}

void CharacterInputManager::ApplyIgnoreMask(InputSnapshot& snapshot) const {
    const auto ignores = [this](A flags) { return HasAny(m_ignoreMask, flags); };
    for (std::size_t piece = 0; piece < snapshot.buildingPlace.size(); ++piece) {
        // The lowest flags must follow the order of buildingPlace: index 2 is tested against 1 <<
        // 2, which is 4.
        if (ignores(static_cast<A>(1 << piece)))
            snapshot.buildingPlace[piece] = false;
    }
    if (ignores(A::ReturnToWeapon))
        snapshot.returnToWeapon = false;
    if (ignores(A::BuildApplyLeft | A::BuildApplyRight))
        snapshot.buildingApplyPlace = false;
    if (ignores(A::Aim))
        snapshot.aiming = false;
    if (ignores(A::Reload))
        snapshot.reload = false;
    // The snapshot has one fire state for both buttons, so ignoring either side stops firing
    // altogether. The same goes for the two apply buttons above.
    if (ignores(A::FireRight | A::FireLeft))
        snapshot.fire = snapshot.fireDown = false;
    if (ignores(A::Jump))
        snapshot.jump = false;
    // OnUpdate reads the crouch after this, so ignoring it also stands up a character that was
    // crouching.
    if (ignores(A::Crouch))
        snapshot.crouch = false;
    if (ignores(A::JoystickMovement)) {
        snapshot.moveDirection = {};
        snapshot.isRequiredMovement = false;
    }
    if (ignores(A::LookAtTouch))
        snapshot.look = {};
    if (ignores(A::Pause))
        snapshot.pause = false;
}

} // namespace game
