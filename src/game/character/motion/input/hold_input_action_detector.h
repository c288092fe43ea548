#pragma once

#include "game/core/prelude.h"

namespace game {

/// Tells a long press from a tap, in game time.
class HoldInputActionDetector {
public:
    bool IsHold() const { return m_isHold; }
    void Reset() { *this = {}; }

    /// Once a frame.
    void OnUpdateInputProcessing(bool isHeld) {
        m_durationOfHold = isHeld ? m_durationOfHold + Time::Delta() : 0;
        m_isHold = m_durationOfHold >= k_durationOfHoldAction;
    }

private:
    static constexpr float k_durationOfHoldAction = 0.15f;

    float m_durationOfHold = 0;
    bool m_isHold = false;
};

} // namespace game
