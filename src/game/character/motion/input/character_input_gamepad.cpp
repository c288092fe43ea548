/*
 * Turns one frame of pad actions and gyroscope readings into the character's snapshot, and passes
 * building and melee presses straight on to the systems that own them. Enable fetches the gamepad
 * service and hooks the settings for the local user; for another character that pointer stays
 * null, so TryUpdate runs the pre-input callback and reads nothing. The order within a frame
 * counts: sprint depends on the movement read before it and overrides the stance, and building may
 * end the frame before sprint is reached. The gyroscope switch belongs to the device, so only a
 * source that has served the local user turns it off.
 */
#include "game/character/motion/input/character_input_gamepad.h"

#include "game/app/api/game.h"
#include "game/app/api/game_core_handle.h"
#include "game/app/api/session.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_inventory_slots.h"
#include "game/character/motion/api/gamepad_system.h"
#include "game/data/api/items_storage.h"
#include "game/data/api/weapon_config.h"
#include "game/world/api/building_system_manager.h"

namespace game {
namespace {

// A full stick gives about 0.91 sideways but 0.77 up or down, so the camera pitches more slowly
// than it turns.
constexpr float k_lookDivisorX = 1.1f;
constexpr float k_lookDivisorY = 1.3f;
/// The stick gives a turn for each frame, as at this rate; faster frames must not turn faster.
constexpr float k_lookFrameRate = 60;

// The values index m_buildingHoldTimers and also go to the building system as preview place
// indices, so their order must suit both.
enum Piece { Wall, Window, Ladder, Floor };

const Settings& UserSettings() {
    return Game::CoreHandle().Session().Settings;
}

// The stick's value counts only while one of the axis's two direction actions is held; otherwise
// the axis is exactly 0.
float AxisOf(bool negativeHeld, bool positiveHeld, float value) {
    return negativeHeld || positiveHeld ? value : 0;
}

} // namespace

void CharacterInputGamepad::Enable(bool enable) {
    CharacterInputBase::Enable(enable);
    // Drops earlier handlers first, so that enabling twice in a row does not leave two of each.
    Unsubscribe();
    if (!enable && m_gamepadSystem)
        EnableGyroscope(false);
    if (!enable || !IsLocalUser())
        return;
    const Settings& settings = UserSettings();
    m_gamepadSystem = &Game::CoreHandle().GamepadSystem();
    // The value is read here as well as in the handler, so that a setting nobody touches during
    // play still takes effect.
    m_isHoldSprint = settings.ToggleSprintHold.Value();
    settings.ToggleSprintHold.OnChangedEvent.Add(this, [this](bool hold) { m_isHoldSprint = hold; });
    settings.ToggleMobileHUD.OnChangedEvent.Add(this,
                                                [this](bool show) { EnableMobileInputUI(show && !IsDesktopPlayer()); });
    m_isGyroscopeOnlyAim = settings.GamepadToggleGyroscopeOnlyAim.Value();
    settings.GamepadToggleGyroscopeOnlyAim.OnChangedEvent.Add(this, [this](bool only) { m_isGyroscopeOnlyAim = only; });
    settings.GamepadToggleGyroscope.OnChangedEvent.Add(this, [](bool enable) { EnableGyroscope(enable); });
    settings.GamepadGyroscopeSensitivity.OnChangedEvent.Add(this, &CharacterInputGamepad::SetGyroscopeSensitivity);
    EnableGyroscope(settings.GamepadToggleGyroscope.Value());
    SetGyroscopeSensitivity(settings.GamepadGyroscopeSensitivity.Value());
    EnableMobileInputUI(settings.ToggleMobileHUD.Value() && !IsDesktopPlayer());
}

/// A pad without a gyroscope reads no rotation, whether it is switched on or not.
void CharacterInputGamepad::EnableGyroscope(bool enable) {
    Service<platform::Input>().Gamepads().SetGyroscopeEnabled(enable);
}

void CharacterInputGamepad::OnDisable() {
    // Only the local user keeps the touch controls and the gyroscope, and its character may be going already.
    EnableMobileInputUI(false);
    if (m_gamepadSystem)
        EnableGyroscope(false);
    Unsubscribe();
}

void CharacterInputGamepad::Unsubscribe() {
    // The settings are reached through the core handle, which may be gone by the time a component
    // is disabled at shutdown.
    if (!Game::HasCoreHandle())
        return;
    const Settings& settings = UserSettings();
    settings.ToggleSprintHold.OnChangedEvent.RemoveAll(this);
    settings.ToggleMobileHUD.OnChangedEvent.RemoveAll(this);
    settings.GamepadToggleGyroscopeOnlyAim.OnChangedEvent.RemoveAll(this);
    settings.GamepadToggleGyroscope.OnChangedEvent.RemoveAll(this);
    settings.GamepadGyroscopeSensitivity.OnChangedEvent.RemoveAll(this);
}

bool CharacterInputGamepad::TryUpdate(bool enabled) {
    if (!enabled)
        return false;
    RunPreInputUpdated();
    if (m_gamepadSystem)
        UpdateGamepadInput();
    return true;
}

/// The sets are fetched afresh at every read, since a rebinding or another style of pad replaces them.
void CharacterInputGamepad::UpdateGamepadInput() {
    const PlayerControllerActions& actions = m_gamepadSystem->PlayerActionsSet();
    InputSnapshot& snapshot = Snapshot();
    ReadMovement(actions);
    snapshot.reload = actions.Reload.WasPressed();
    // Must come before ReadSprint, which clears the crouch again when both are asked for in one
    // frame.
    ApplyStance(actions.Jump.WasPressed(), actions.Crouch.WasPressed());
    snapshot.aiming = actions.Aim.IsHeld();
    snapshot.fire = actions.Shoot.IsHeld();
    snapshot.fireDown = actions.Shoot.WasPressed();
    ReadLook(actions);
    // Taken before UpdateBuilding, so the press that switches the mode still meets the old mode
    // here; the melee check below reads it anew.
    const bool isBuilding = m_character->BuildingMode.Value();
    snapshot.nextSlot = actions.NextItem.WasPressed() && !isBuilding;
    snapshot.prevSlot = actions.PreviousItem.WasPressed() && !isBuilding;
    snapshot.useMedKit = actions.UseHealth.WasPressed();
    snapshot.useArmorKit = actions.UseArmor.WasPressed();
    // False in building mode with the step-by-step controls: sprint, item dropping, melee and
    // pause are then not read in this frame.
    if (!UpdateBuilding(actions))
        return;
    ReadSprint(actions);
    snapshot.replaceItem = actions.ReplaceWeapon.WasPressed();
    snapshot.confirmDropItem = m_gamepadSystem->MenuActionsSet().Confirm.IsHeld();
    snapshot.cancelDropItem = m_gamepadSystem->MenuActionsSet().Reject.IsHeld();
    if (actions.TogglePickMelee.WasPressed() && !m_character->BuildingMode.Value())
        ToggleMelee();
    snapshot.pause = actions.Pause.WasPressed();
}

void CharacterInputGamepad::ReadMovement(const PlayerControllerActions& actions) {
    InputSnapshot& snapshot = Snapshot();
    const Vector2 stick = actions.Move.Value();
    const bool up = actions.MoveUp.IsHeld(), down = actions.MoveDown.IsHeld();
    const bool right = actions.MoveRight.IsHeld(), left = actions.MoveLeft.IsHeld();
    // Normalizing discards how far the stick is tilted: with both axes held, (0.3, 0.4) becomes
    // (0.6, 0.8), as long as a full push.
    snapshot.moveDirection = Vector2{AxisOf(left, right, stick.x), AxisOf(down, up, stick.y)}.Normalized();
    snapshot.isRequiredMovement = up || down || right || left;
}

/// The pad's gyroscope, where it has one, turns the camera with the stick: always, or only while aiming.
void CharacterInputGamepad::ReadLook(const PlayerControllerActions& actions) {
    Vector2 look = actions.MoveCamera.Value();
    const Gamepads& pads = Service<platform::Input>().Gamepads();
    if (pads.HasGyroscope() && pads.IsGyroscopeEnabled() && (!m_isGyroscopeOnlyAim || actions.Aim.IsHeld())) {
        const Vector3 rate = pads.RotationRate();
        // Added before the divisors and the frame scale, so both apply to the gyroscope as they do
        // to the stick.
        look.x -= rate.y * m_gyroscopeGain;
        look.y += rate.x * m_gyroscopeGain;
    }
    // At 120 frames a second this is 0.5 and at 60 it is 1; at 30 the cap holds it at 1 instead of
    // 2, so a long frame cannot make the camera jump.
    const float perFrame = std::min(1.0f, Time::UnscaledDelta() * k_lookFrameRate);
    Snapshot().look = Vector2{look.x / k_lookDivisorX, look.y / k_lookDivisorY} * perFrame;
}

bool CharacterInputGamepad::UpdateBuilding(const PlayerControllerActions& actions) {
    IBuildingSystemManager* building = m_character->BuildingSystemManager();
    const bool typePro = UserSettings().ToggleBuildingTypePro.Value();
    // With the other building style HandleBuildTypeProInput raises this flag instead, after its
    // hold delay.
    if (!typePro)
        Snapshot().buildingApplyPlace = m_gamepadSystem->BuldingActionsSet().PlaceBuilding.IsHeld();
    if (actions.SwitchMode.WasPressed() && building)
        building->TryEnableBuildingMode(!m_character->BuildingMode.Value());
    // The mode is read again because the switch above may have changed it. Without a building
    // system the rest of the input goes on as usual.
    if (!m_character->BuildingMode.Value() || !building)
        return true;
    if (!typePro) {
        const BuldingControllerActions& set = m_gamepadSystem->BuldingActionsSet();
        const bool next = set.NextBuilding.WasPressed();
        if (next || set.PreviousBuilding.WasPressed())
            building->GotoBuildingByStep(next);
        return false;
    }
    const BuldingTypeProControllerActions& set = m_gamepadSystem->BuldingTypeProActionsSet();
    // Each call may move the preview, so the order decides which piece is left previewed when
    // several are pressed in one frame.
    HandleBuildTypeProInput(set.PlaceBuildingFloor.IsHeld(), set.PlaceBuildingFloor.WasPressed(), Floor);
    HandleBuildTypeProInput(set.PlaceBuildingWall.IsHeld(), set.PlaceBuildingWall.WasPressed(), Wall);
    HandleBuildTypeProInput(set.PlaceBuildingWindow.IsHeld(), set.PlaceBuildingWindow.WasPressed(), Window);
    HandleBuildTypeProInput(set.PlaceBuildingLadder.IsHeld(), set.PlaceBuildingLadder.WasPressed(), Ladder);
    return true;
}

/// A first press previews the piece; holding its button on the previewed piece then places it, frame after frame.
void CharacterInputGamepad::HandleBuildTypeProInput(bool held, bool pressed, int piece) {
    float& timer = m_buildingHoldTimers[piece];
    // Letting go starts the wait over, so short taps never add up to a placement.
    if (!held) {
        timer = 0;
        return;
    }
    // The caller has already ruled out a null building system.
    IBuildingSystemManager& building = *m_character->BuildingSystemManager();
    if (building.CurrentPreviewPlaceId.Value() == piece) {
        // With frames of 0.04 s the timer reads 0.04, 0.08, 0.12: the third held frame passes
        // HoldDelay and places the piece, and so does each later one while the button and the
        // preview stay.
        timer += Time::Delta();
        if (timer >= HoldDelay)
            Snapshot().buildingApplyPlace = true;
        return;
    }
    // A button that is merely held cannot take the preview back. With Floor held, a press of Wall
    // moves the preview, and Floor then does nothing until it is pressed afresh.
    if (!pressed)
        return;
    building.TrySetPreviewPlaceIndexAndSwitchBuldingMode(piece);
    timer = 0;
}

/// Sprinting stands a crouched character up.
void CharacterInputGamepad::ReadSprint(const PlayerControllerActions& actions) {
    InputSnapshot& snapshot = Snapshot();
    bool startsNow = false;
    if (m_isHoldSprint) {
        snapshot.sprint = startsNow = actions.Sprint.IsHeld();
    } else {
        // A toggled sprint ends when movement stops, so setting off again takes a new press.
        if (!snapshot.isRequiredMovement)
            snapshot.sprint = false;
        if (actions.Sprint.WasPressed())
            snapshot.sprint = startsNow = !snapshot.sprint;
    }
    if (startsNow)
        snapshot.crouch = false;
}

void CharacterInputGamepad::ToggleMelee() const {
    ICharacterInventorySlots& slots = m_character->InventorySlots();
    const ItemDataInStorage* held = slots.TryGetItemDataOfCurrentSlot();
    // An empty slot counts as no melee weapon and leads to slot 0; with a melee weapon in hand the
    // same button goes back to the slot used before.
    if (held && dynamic_cast<const MeleeWeaponConfig*>(held->itemConfig))
        slots.TrySetLastActiveSlot();
    else
        slots.TrySetActiveSlotOfIndex(0);
}

} // namespace game
