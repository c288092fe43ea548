#pragma once

#include "game/character/motion/input/character_input_base.h"

namespace game {

struct WeaponConfig;

/// Reads the HUD's touch controls: the joystick, the look area and the on-screen buttons.
class CharacterInputMobile final : public CharacterInputBase {
public:
    void Enable(bool enable) override;
    bool TryUpdate(bool enabled) override;

private:
    void OnDisable() override;
    void OnRevive() override;
    void Unsubscribe();
    void ReadButtons(const MobileInputUI& ui);
    void ReadLook(const MobileInputUI& ui);

    bool m_toggleAiming = false;
};

} // namespace game
