#pragma once

#include <optional>

#include "platform/math/scalar.h"

namespace game {

/// Counts frames over an interval of real time.
class FrameRateSampler {
public:
    /// Each time that the interval is full, its frames a second to two decimals.
    std::optional<double> AddFrame(float seconds, float interval) {
        ++m_frameCount;
        m_elapsed += seconds;
        if (m_elapsed < interval)
            return std::nullopt;
        const double rate = static_cast<double>(std::exchange(m_frameCount, 0)) / std::exchange(m_elapsed, 0.0f);
        return std::nearbyint(rate * 100) / 100;
    }

private:
    float m_elapsed = 0;
    int m_frameCount = 0;
};

} // namespace game
