#include "game/character/motion/input/character_input_manager.h"

#include "game/character/combat/api/emotion_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/motion/ground/character_movement.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/countdown_timer_network.h"

namespace game {
namespace {

bool IsRunning(const CountdownTimerNetwork* timer) {
    return timer && timer->IsOn();
}

} // namespace

void CharacterInputManager::Bind(ICharacterHandler& character, CharacterMovement& movement) {
    m_movement = &movement;
    m_character = &character;
    character.Stats().OnReviveEvent.Add(this, [this] { m_snapshot.crouch = false; });
}

void CharacterInputManager::OnUpdate() {
    if (!m_character->IsLocalActor())
        return;
    ResetSnapshot();
    UpdateGate();
    if (m_inputAvailable)
        FillSnapshot();
    else
        m_standalone.Interrupt();
    m_movement->SetIsCrouch(m_snapshot.crouch);
}

void CharacterInputManager::ResetSnapshot() {
    m_snapshot = {
        .isRequiredMovement = m_snapshot.isRequiredMovement, .crouch = m_snapshot.crouch, .sprint = m_snapshot.sprint};
}

void CharacterInputManager::UpdateGate() {
    m_inputAvailable = m_isPostEndStage = false;
    const IGameMode* mode = RunningMode();
    if (!mode)
        return;
    const bool isTimed = mode->TryGetGameModeTimer() && !IsRunning(mode->TryGetGameModeWaitingPlayersTimer());
    m_isPostEndStage = isTimed && IsRunning(mode->TryGetGameModePostEndTimer());
    const bool timersAllow = !isTimed || IsRunning(mode->TryGetGameModeTimer()) || m_isPostEndStage;
    const bool isLocked = m_character->BotMode() == BotMode::Off && Runner().InputUserLockEnabled();
    m_inputAvailable =
        mode->State() == EGameModeState::Processing && timersAllow && !isLocked && !m_character->Stats().IsDead();
}

void CharacterInputManager::FillSnapshot() {
    OnPreInputUpdated_2();
    if (m_character->IsLocalUser())
        m_standalone.Read(m_snapshot, m_movement->IsGrounded());
    if (m_character->EmotionManager().IsEmotionActive.Value())
        m_snapshot.crouch = false;
    if (m_isPostEndStage)
        m_snapshot.fire = m_snapshot.fireDown = false;
    OnInputUpdated();
}

} // namespace game
