#pragma once

#include "game/character/motion/input/character_input_standalone.h"

namespace game {

class CharacterMovement;
class ICharacterHandler;

/// Fills a character's snapshot on the client that drives it, in the frames in which the match allows that: from the
/// keyboard and mouse for the player, and through `OnPreInputUpdated_2` for a bot.
class CharacterInputManager final : public Component, public ICharacterInputManager {
public:
    /// The snapshot has been filled.
    Event<> OnInputUpdated;

    void Bind(ICharacterHandler& character, CharacterMovement& movement);
    /// First in the frame.
    void OnUpdate();

    const InputSnapshot& Input() const override { return m_snapshot; }
    InputSnapshot& BotSnapshot() override { return m_snapshot; }
    bool InputAvailable() const override { return m_inputAvailable; }
    bool IsPostEndStage() const override { return m_isPostEndStage; }
    bool IsGamepadInUse() const override { return false; }

private:
    void ResetSnapshot();
    void UpdateGate();
    void FillSnapshot();

    Ref<ICharacterHandler> m_character;
    Ref<CharacterMovement> m_movement;
    CharacterInputStandalone m_standalone;
    InputSnapshot m_snapshot;
    bool m_inputAvailable = false;
    bool m_isPostEndStage = false;
};

} // namespace game
