/*
 * Polls the keyboard and mouse and writes the frame's input snapshot. `TryUpdate` is the way in:
 * when disabled it only resets the hold detector, otherwise the free readers each fill their own
 * fields of the shared snapshot. `UpdateBuilding` comes last because it consumes the wheel flags
 * that `ReadItems` has just written.
 */
#include "game/character/motion/input/character_input_standalone.h"

#include "game/character/core/api/character_handler.h"
#include "game/world/api/building_system_manager.h"
#include "platform/input/input.h"

namespace game {
namespace {

constexpr std::array k_slotKeys{Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5,
                                Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9};
constexpr std::array k_pieceKeys{Key::Z, Key::X, Key::C, Key::V};

/// With both keys held, the negative one wins.
float Axis(const Input& input, Key negative, Key positive) {
    if (input.IsHeld(negative))
        return -1;
    return input.IsHeld(positive) ? 1 : 0;
}

void ReadMovement(const Input& input, InputSnapshot& snapshot) {
    // W with D gives (1, 1), normalised to about (0.71, 0.71), so a diagonal is no longer than a
    // straight move.
    snapshot.moveDirection = Vector2{Axis(input, Key::A, Key::D), Axis(input, Key::S, Key::W)}.Normalized();
    // A with D still counts as movement, since `Axis` then gives -1 and not 0.
    snapshot.isRequiredMovement = snapshot.moveDirection.SqrLength() > 0;
    snapshot.reload = input.WasPressed(Key::R);
}

void ReadWeapon(const Input& input, InputSnapshot& snapshot) {
    snapshot.aiming = input.IsHeld(MouseButton::Right);
    snapshot.fire = input.IsHeld(MouseButton::Left);
    snapshot.fireDown = input.WasPressed(MouseButton::Left);
    snapshot.look = input.MouseAxes();
}

void ReadItems(const Input& input, InputSnapshot& snapshot) {
    const auto wasPressed = [&](Key key) { return input.WasPressed(key); };
    // The key at index i fills `slot[i]`, so Digit1 goes to `slot[0]`; `slot` needs room for every
    // key, as the transform checks no bounds.
    std::ranges::transform(k_slotKeys, snapshot.slot.begin(), wasPressed);
    snapshot.nextSlot = input.WheelDelta().y > 0;
    snapshot.prevSlot = input.WheelDelta().y < 0;
    snapshot.useMedKit = wasPressed(Key::F1);
    snapshot.useArmorKit = wasPressed(Key::F2);
}

void ReadPanels(const Input& input, InputSnapshot& snapshot) {
    const auto wasPressed = [&](Key key) { return input.WasPressed(key); };
    std::ranges::transform(k_pieceKeys, snapshot.buildingPlace.begin(), wasPressed);
    snapshot.replaceItem = snapshot.confirmDropItem = wasPressed(Key::F);
    snapshot.cancelDropItem = wasPressed(Key::G);
    snapshot.sprint = input.IsHeld(Key::LeftShift);
}

} // namespace

CharacterInputStandalone::CharacterInputStandalone()
    : m_holdBuildingApplyPlaceDetector([] { return Service<Input>().IsHeld(MouseButton::Left); }) {}

bool CharacterInputStandalone::TryUpdate(bool enabled) {
    if (!enabled) {
        // A button kept down across the pause has to serve the full hold time again.
        m_holdBuildingApplyPlaceDetector.Reset();
        return false;
    }
    RunPreInputUpdated();
    const Input& input = Service<Input>();
    InputSnapshot& snapshot = Snapshot();
    ReadMovement(input, snapshot);
    ApplyStance(input.WasPressed(Key::Space), input.WasPressed(Key::LeftControl));
    ReadWeapon(input, snapshot);
    ReadItems(input, snapshot);
    // Stepped before `IsHold` is read, so the frame that completes the hold already places.
    m_holdBuildingApplyPlaceDetector.OnUpdateInputProcessing();
    // True on the press itself, false while the hold is still being counted, then true on each
    // frame until the release.
    snapshot.buildingApplyPlace =
        input.WasPressed(MouseButton::Left) || m_holdBuildingApplyPlaceDetector.IsHold.Value();
    ReadPanels(input, snapshot);
    UpdateBuilding(input);
    return true;
}

/// Q switches building on and off; while building, the wheel picks the piece instead of the weapon.
void CharacterInputStandalone::UpdateBuilding(const Input& input) {
    IBuildingSystemManager* building = m_character ? m_character->BuildingSystemManager() : nullptr;
    if (!building)
        return;
    if (input.WasPressed(Key::Q))
        building->TryEnableBuildingMode(!m_character->BuildingMode.Value());
    // Tested after the toggle, so the mode that Q leaves behind decides who gets the wheel.
    if (!m_character->BuildingMode.Value())
        return;
    InputSnapshot& snapshot = Snapshot();
    if (snapshot.nextSlot || snapshot.prevSlot)
        building->GotoBuildingByStep(snapshot.nextSlot);
    // Cleared so that whoever reads the snapshot next does not switch weapons on the same wheel
    // step.
    snapshot.nextSlot = snapshot.prevSlot = false;
}

} // namespace game
