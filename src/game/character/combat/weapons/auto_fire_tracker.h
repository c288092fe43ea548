#pragma once

#include "game/character/combat/api/weapon_item.h"

namespace game {

/// Times how long one enemy has stayed under the crosshair.
class AutoFireTracker {
public:
    AutoFireState State() const { return m_state; }
    float Progress() const { return m_progress; }

    /// Another target than before starts afresh.
    void Hold(int16_t targetId, float acquisitionDuration) {
        if (targetId != m_targetId)
            Reset();
        m_targetId = targetId;
        m_duration = acquisitionDuration;
        m_state = m_duration <= 0 || m_progress >= 1 ? AutoFireState::On : AutoFireState::TargetAcquisition;
    }

    void Advance(float seconds) {
        if (m_state == AutoFireState::TargetAcquisition)
            m_progress = Clamp01(m_progress + seconds / m_duration);
    }

    void Reset() { *this = {}; }

private:
    std::optional<int16_t> m_targetId;
    AutoFireState m_state = AutoFireState::Off;
    float m_duration = 0;
    float m_progress = 0;
};

} // namespace game
