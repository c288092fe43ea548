/*
 * Holds what the input sources of a character share: a snapshot of the input, a hook run before it
 * is updated, and the rules for crouching and jumping. ResetSnapshot samples the ground contact
 * that ApplyStance then goes by, so it has to run first.
 */
#include "game/character/motion/input/character_input_base.h"

#include "game/app/api/game.h"
#include "game/app/api/game_core_handle.h"
#include "game/app/api/session.h"
#include "game/character/combat/api/emotion_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_stats.h"
#include "game/character/motion/api/character_movement.h"
#include "game/character/motion/input/touch/mobile_input_ui.h"

namespace game {

CharacterInputBase& CharacterInputBase::Bind(ICharacterHandler& character, MobileInputUI* mobileInputUI) {
    m_character = &character;
    if (character.IsLocalUser())
        m_mobileInputUI = mobileInputUI;
    return *this;
}

void CharacterInputBase::Enable(bool enable) {
    SetEnabled(enable);
    // Each call drops the hook, so it has to be set after enabling. Removing the revive handler
    // first keeps repeated calls from adding it twice.
    m_onPreInputUpdated = nullptr;
    if (m_character)
        m_character->Stats().OnReviveEvent.RemoveAll(this);
    if (enable && IsLocalUser())
        m_character->Stats().OnReviveEvent.Add(this, [this](ICharacterHandler&) { OnRevive(); });
}

void CharacterInputBase::ResetSnapshot() {
    // The four values named here outlast the reset; the rest, such as jump, return to their
    // defaults.
    m_snapshot = {.isRequiredMovement = m_snapshot.isRequiredMovement,
                  .crouch = m_snapshot.crouch,
                  .sprint = m_snapshot.sprint,
                  .returnToWeapon = m_snapshot.returnToWeapon};
    m_contactOnGround = !m_character || m_character->Movement().IsGrounded();
    // Held sprint lasts only while the button is down; toggled sprint goes on.
    if (CurrentInputPlatform() == eTargetPlatform::Gamepad &&
        Game::CoreHandle().Session().Settings.ToggleSprintHold.Value())
        m_snapshot.sprint = false;
}

bool CharacterInputBase::TryUpdate(bool enabled) {
    if (enabled)
        RunPreInputUpdated();
    return true;
}

void CharacterInputBase::RunPreInputUpdated() const {
    if (m_onPreInputUpdated)
        m_onPreInputUpdated();
}

bool CharacterInputBase::IsLocalUser() const {
    return m_character && m_character->IsLocalUser();
}

// Crouch is handled before jump: with both pressed while standing, the crouch goes on, the jump
// takes it off again, and no jump results.
void CharacterInputBase::ApplyStance(bool jumpPressed, bool crouchPressed) {
    if (m_contactOnGround) {
        if (crouchPressed)
            m_snapshot.crouch = !m_snapshot.crouch;
        // From a crouch, the jump only stands the character up.
        if (jumpPressed)
            m_snapshot.jump = !std::exchange(m_snapshot.crouch, false);
    }
    if (!m_contactOnGround || (m_character && m_character->EmotionManager().IsEmotionActive.Value()))
        m_snapshot.crouch = false;
}

void CharacterInputBase::EnableMobileInputUI(bool enable) const {
    if (m_mobileInputUI)
        m_mobileInputUI->Show(enable);
}

// Unlike the base, reports false while disabled.
bool CharacterBotInput::TryUpdate(bool enabled) {
    if (enabled)
        RunPreInputUpdated();
    return enabled;
}

} // namespace game
