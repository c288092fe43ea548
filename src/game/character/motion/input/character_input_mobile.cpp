/*
 * Fills the snapshot from the on-screen joystick, buttons and look area. Aiming is a toggle kept
 * in m_toggleAiming from frame to frame, and a weapon change, certain reloads, a revival or the
 * choice of a building piece switches it off. The weapon events are hooked for the local user
 * alone, whose source also shows and hides the touch controls.
 */
#include "game/character/motion/input/character_input_mobile.h"

#include "game/character/combat/api/weapon_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/motion/input/touch/mobile_input_ui.h"
#include "game/data/api/weapon_config.h"
#include "game/match/shortcuts.h"
#include "platform/ui/widgets/joystick.h"

namespace game {
namespace {

/// Pixels of drag for a unit of look input.
constexpr float k_pixelsPerLook = 20;

bool IsDown(const Ref<ButtonVirtual>& button) {
    // A button that the layout does not have reads as not pressed, here and in the two helpers
    // below.
    return button && button->IsPressedDown.Value();
}
bool IsPressed(const Ref<ButtonVirtual>& button) {
    return button && button->IsPressed.Value();
}
bool IsHold(const Ref<ButtonVirtual>& button) {
    return button && button->IsHold.Value();
}

} // namespace

void CharacterInputMobile::Enable(bool enable) {
    CharacterInputBase::Enable(enable);
    // Prevents double handlers when the source is enabled twice.
    Unsubscribe();
    if (!enable || !IsLocalUser())
        return;
    IWeaponManager& weapons = m_character->WeaponManager();
    weapons.OnChangeCurrentWeaponEvent.Add(this,
                                           [this](CharacterData*, const WeaponConfig*) { m_toggleAiming = false; });
    weapons.OnCurrentWeaponStartReloadingEvent.Add(this, [this](CharacterData*, const WeaponConfig* weapon, float) {
        // Only weapons configured for it lose their aim on reloading; a null weapon changes
        // nothing.
        if (weapon && weapon->resetAimStateForReloadAction)
            m_toggleAiming = false;
    });
    EnableMobileInputUI(true);
}

void CharacterInputMobile::OnDisable() {
    // Only the local user keeps the touch controls, and its character may be going already.
    EnableMobileInputUI(false);
    Unsubscribe();
}

void CharacterInputMobile::Unsubscribe() {
    // No character means Bind has not run, so nothing was hooked.
    if (!m_character)
        return;
    m_character->WeaponManager().OnChangeCurrentWeaponEvent.RemoveAll(this);
    m_character->WeaponManager().OnCurrentWeaponStartReloadingEvent.RemoveAll(this);
}

void CharacterInputMobile::OnRevive() {
    m_toggleAiming = false;
    CharacterInputBase::OnRevive();
}

bool CharacterInputMobile::TryUpdate(bool enabled) {
    if (!enabled)
        return false;
    RunPreInputUpdated();
    // Still true without touch controls, so the manager goes on to mask the snapshot and notify
    // its listeners.
    if (!m_mobileInputUI)
        return true;
    const MobileInputUI& ui = *m_mobileInputUI;
    InputSnapshot& snapshot = Snapshot();
    const Vector2 stick = ui.JoystickMovement ? ui.JoystickMovement->Direction() : Vector2();
    snapshot.isRequiredMovement = stick.x != 0 || stick.y != 0;
    snapshot.moveDirection = stick.Normalized();
    ApplyStance(IsDown(ui.btnJump), IsDown(ui.btnCrouch));
    ReadButtons(ui);
    if (!Runner().InputUserLootAtLockEnabled())
        ReadLook(ui);
    // Dragging the handle beyond the joystick's edge sprints.
    snapshot.sprint = ui.JoystickMovement && ui.JoystickMovement->HandleIsOutsideJoystick();
    return true;
}

void CharacterInputMobile::ReadButtons(const MobileInputUI& ui) {
    InputSnapshot& snapshot = Snapshot();
    snapshot.reload = IsDown(ui.btnReload);
    if (IsDown(ui.btnAim))
        m_toggleAiming = !m_toggleAiming;
    snapshot.fire = IsPressed(ui.btnFireRight) || IsPressed(ui.btnFireLeft);
    snapshot.fireDown = IsDown(ui.btnFireRight) || IsDown(ui.btnFireLeft);
    // The first press applies at once, and a hold keeps applying.
    snapshot.buildingApplyPlace = IsDown(ui.btnBuildApplyLeft) || IsDown(ui.btnBuildApplyRight) ||
                                  IsHold(ui.btnBuildApplyLeft) || IsHold(ui.btnBuildApplyRight);
    // Piece buttons and buildingPlace must share one order, and the target must be at least as
    // long, as transform checks no bounds.
    std::ranges::transform(ui.btnBuildPiece, snapshot.buildingPlace.begin(), IsDown);
    // A fire press while building goes back to the weapon.
    snapshot.returnToWeapon = snapshot.fireDown;
    // Choosing a piece puts the weapon's sight away.
    if (std::ranges::any_of(snapshot.buildingPlace, std::identity()))
        m_toggleAiming = false;
    // Written last, so that a piece chosen in this frame lowers the sight at once, even if aim was
    // pressed too.
    snapshot.aiming = m_toggleAiming;
}

/// A desktop has no gyroscope, so only the drag turns the camera.
void CharacterInputMobile::ReadLook(const MobileInputUI& ui) {
    // A drag of 50 pixels gives 2.5. It is a distance, not a rate, so no frame time enters.
    if (ui.LookAtTouch)
        Snapshot().look = ui.LookAtTouch->TouchDistance() / k_pixelsPerLook;
}

} // namespace game
