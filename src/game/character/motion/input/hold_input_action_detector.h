/*
 * Adds up frame time while a polled condition stays true and raises `IsHold` at the configured
 * duration; a single false poll clears both.
 */
#pragma once

#include "game/character/motion/api/character_input_manager.h"
#include "game/core/values/observable_value.h"

namespace game {

/// Tells a long press from a tap, in game time.
class HoldInputActionDetector {
public:
    ObservableValue<bool> IsHold;

    explicit HoldInputActionDetector(std::function<bool()> checkActionInputFunc)
        : m_checkActionInputFunc(std::move(checkActionInputFunc)) {}

    void Reset() {
        IsHold.Set(false);
        m_durationOfHold = 0;
    }

    /// Once a frame.
    void OnUpdateInputProcessing() {
        if (!m_checkActionInputFunc)
            return;
        if (!m_checkActionInputFunc()) {
            Reset();
            return;
        }
        const float duration = InputConfig().DurationOfHoldAction;
        // The clamp lands exactly on the duration, which makes the equality below reliable: 0.49 +
        // 0.02 against 0.5 stores 0.5. A duration of zero holds from the first frame.
        if (m_durationOfHold < duration)
            m_durationOfHold = std::min(m_durationOfHold + Time::Delta(), duration);
        if (m_durationOfHold == duration)
            IsHold.Set(true);
    }

private:
    std::function<bool()> m_checkActionInputFunc;
    float m_durationOfHold = 0;
};

} // namespace game
