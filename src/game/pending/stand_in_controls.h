/*
 * Serves as both the input source and the movement of a character, so that what was read and how
 * it moves share one snapshot. Bind comes first, then OnUpdate once a frame.
 */
#pragma once

#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/api/character_movement.h"

namespace game {

class ICharacterHandler;

/// Lets the player's stand-in walk, jump and fight by keyboard and mouse. Other stand-ins stand still.
class StandInControls final : public Component, public ICharacterInputManager, public ICharacterMovement {
public:
    void Bind(ICharacterHandler& character);
    void OnUpdate();

    const InputSnapshot& Input() const override { return m_snapshot; }
    bool InputAvailable() const override;
    bool IsPostEndStage() const override;
    bool IsGamepadInUse() const override { return false; }
    // The same object that Input() returns, so what is written here is read there. For the local
    // user, OnUpdate overwrites it.
    InputSnapshot& BotSnapshot() override { return m_snapshot; }
    float RotationSpeedY() const override { return k_turnSpeed; }
    float RotationSmoothingY() const override { return std::numeric_limits<float>::max(); }
    bool IsGrounded() const override;
    bool IsCrouch() const override { return false; }
    void EnableCollider(bool) override {}

private:
    static constexpr float k_turnSpeed = 2.1f;

    void ReadDevices();
    void Walk(bool wantsJump);

    Ref<ICharacterHandler> m_character;
    InputSnapshot m_snapshot;
    // Kept between frames, because a jump or fall builds on the speed of the frame before.
    float m_upwardSpeed = 0;
};

} // namespace game
