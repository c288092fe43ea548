#pragma once

#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/input/hold_input_action_detector.h"

namespace game {

/// Reads the keyboard and the mouse.
class CharacterInputStandalone {
public:
    /// Fills a snapshot that has just been reset.
    void Read(InputSnapshot& snapshot, bool isOnGround);
    /// For a frame in which the player has no control.
    void Interrupt() { m_placeHold.Reset(); }

private:
    HoldInputActionDetector m_placeHold;
};

} // namespace game
