/*
 * Turns keyboard and mouse into an input snapshot and moves the local user's character by it. Each
 * update rebuilds the snapshot before walking, so movement uses input from the same frame. Slot
 * changes and kits bypass the snapshot and go straight to the character's other parts. Bind must
 * come before the first update, which uses the stored character unchecked.
 */
#include "game/pending/stand_in_controls.h"

#include "game/character/combat/api/aim_assist.h"
#include "game/character/combat/api/look_sensitivity.h"
#include "game/character/combat/holder.h"
#include "game/match/shortcuts.h"
#include "platform/input/input.h"
#include "platform/physics/character_controller.h"

namespace game {
namespace {

constexpr float k_jogSpeed = 5;
constexpr float k_aimingSpeed = 2.5f;
// With the gravity below, a jump rises about 6.5 * 6.5 / (2 * 18) = 1.17 units.
constexpr float k_jumpSpeed = 6.5f;
constexpr float k_gravity = 18;
constexpr float k_maxFallSpeed = 20;
constexpr std::array k_slotKeys{Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5};

} // namespace

void StandInControls::Bind(ICharacterHandler& character) {
    m_character = &character;
    // Decided once, at binding; a later change of IsLocalUser() does not reach the controller.
    Object().Require<CharacterController>().SetEnabled(character.IsLocalUser());
}

bool StandInControls::IsGrounded() const {
    return Object().Require<CharacterController>().IsGrounded();
}

bool StandInControls::InputAvailable() const {
    return !m_character->Stats().IsDead() && !Runner().InputUserLockEnabled();
}

bool StandInControls::IsPostEndStage() const {
    // Having no running mode counts as being past the end.
    return !RunningMode() || RunningMode()->DetectedEndGameCase.Value();
}

void StandInControls::OnUpdate() {
    // Raised ahead of the local user check, so it fires for other characters too, whose snapshot
    // then stays as it is.
    OnPreInputUpdated_2();
    if (!m_character->IsLocalUser())
        return;
    // Cleared first, so that no held key or fire button survives while input is unavailable.
    m_snapshot = {};
    if (InputAvailable())
        ReadDevices();
    // A living character with locked input still goes through Walk, so it keeps falling instead of
    // hanging in the air.
    if (!m_character->Stats().IsDead())
        Walk(InputAvailable() && Service<platform::Input>().WasPressed(Key::Space));
}

void StandInControls::ReadDevices() {
    const auto& input = Service<platform::Input>();
    const auto axis = [&](Key less, Key more) { return static_cast<float>(input.IsHeld(more) - input.IsHeld(less)); };
    // Opposite keys cancel out to 0. Normalizing keeps diagonals from being faster: W with D gives
    // about (0.71, 0.71) and not (1, 1).
    m_snapshot = {.moveDirection = Vector2{axis(Key::A, Key::D), axis(Key::S, Key::W)}.Normalized(),
                  .look = input.MouseAxes(),
                  .fire = input.IsHeld(MouseButton::Left),
                  .fireDown = input.WasPressed(MouseButton::Left),
                  .aiming = input.IsHeld(MouseButton::Right),
                  .reload = input.WasPressed(Key::R)};
    m_snapshot.isRequiredMovement = m_snapshot.moveDirection != Vector2::Zero();
    for (int slot = 0; slot < std::ssize(k_slotKeys); ++slot)
        if (input.WasPressed(k_slotKeys[slot]))
            m_character->InventorySlots().TrySetActiveSlotOfIndex(slot);
    // H asks for a kit with true and G with false; when both are pressed in one frame, H wins.
    if (input.WasPressed(Key::H) || input.WasPressed(Key::G))
        if (ItemDataInStorage* kit = m_character->ItemsStorage().TryGetKitItemDataInStorage(input.WasPressed(Key::H)))
            m_character->KitsManager().TryUseKit(kit);
}

void StandInControls::Walk(bool wantsJump) {
    auto& controller = Object().Require<CharacterController>();
    // Aim assist takes its part out of the mouse turn: a factor of 0.25 leaves 0.75 of it.
    const float share = 1 - m_character->AimAssist()->StaticDirectionInfluenceFactor();
    Object().Rotate({0, share * m_snapshot.look.x * k_turnSpeed * LookSensitivity(*m_character), 0});
    if (controller.IsGrounded())
        m_upwardSpeed = wantsJump ? k_jumpSpeed : 0;
    // Gravity also applies on the ground, where the speed was just reset. At 60 frames a second
    // that leaves -0.3, a slight push down into the floor.
    m_upwardSpeed = std::max(m_upwardSpeed - k_gravity * Time::Delta(), -k_maxFallSpeed);
    const Vector2 pace = m_snapshot.moveDirection * (m_snapshot.aiming ? k_aimingSpeed : k_jogSpeed);
    controller.Move(Object().TransformDirection({pace.x, m_upwardSpeed, pace.y}) * Time::Delta());
}

} // namespace game
