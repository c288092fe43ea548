#pragma once

#include "game/character/motion/input/character_input_base.h"

namespace game {

class GamepadSystem;
struct PlayerControllerActions;

/// Reads the gamepad service's actions, which carry the player's bindings, and drives building by pad.
class CharacterInputGamepad final : public CharacterInputBase {
public:
    /// How long a piece's button must stay held on the previewed piece before it places it.
    static constexpr float HoldDelay = 0.1f;

    void Enable(bool enable) override;
    bool TryUpdate(bool enabled) override;

private:
    void OnDisable() override;
    void Unsubscribe();
    void UpdateGamepadInput();
    void ReadMovement(const PlayerControllerActions& actions);
    void ReadLook(const PlayerControllerActions& actions);
    /// Whether the frame's input goes on past building.
    bool UpdateBuilding(const PlayerControllerActions& actions);
    void HandleBuildTypeProInput(bool held, bool pressed, int piece);
    void ReadSprint(const PlayerControllerActions& actions);
    void ToggleMelee() const;

    /// From the gyroscope sensitivity setting to the gain on the pad's rotation rate.
    static constexpr float k_gyroscopeGainMultiplier = 4;

    void SetGyroscopeSensitivity(float sensitivity) { m_gyroscopeGain = sensitivity * k_gyroscopeGainMultiplier; }
    static void EnableGyroscope(bool enable);

    Ref<GamepadSystem> m_gamepadSystem;
    bool m_isHoldSprint = false;
    bool m_isGyroscopeOnlyAim = false;
    float m_gyroscopeGain = 0;
    /// By piece: wall, window, ladder, floor.
    std::array<float, 4> m_buildingHoldTimers{};
};

} // namespace game
