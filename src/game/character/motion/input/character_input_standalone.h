#pragma once

#include "game/character/motion/input/character_input_base.h"
#include "game/character/motion/input/hold_input_action_detector.h"

namespace platform {
class Input;
} // namespace platform

namespace game {

/// Reads the fixed keys, the mouse buttons, the mouse's motion and its wheel.
class CharacterInputStandalone final : public CharacterInputBase {
public:
    CharacterInputStandalone();

    bool TryUpdate(bool enabled) override;

private:
    void UpdateBuilding(const Input& input);

    HoldInputActionDetector m_holdBuildingApplyPlaceDetector;
};

} // namespace game
