#pragma once

#include "game/app/api/graphics_quality_config.h"
#include "game/core/diagnostics/frame_rate_sampler.h"

namespace game {

/// Lowers the graphics by a step when a match runs too slowly for too long. It never raises them again.
class AutomaticGraphicsSettingsChanger final : public Component {
    void FrameStep() override;

    void CheckAndChangeGraphicsQuality();
    void CheckAndChangeMSAAPresset();
    /// True, once, when the frame rate has stayed below the minimum for the configured time.
    bool HasStayedBelow(int minimumFps);

    FrameRateSampler m_sampler;
    float m_durationDetectedLowFps = 0;
    float m_durationDelay = 0;
    QualityType m_latestGraphicsQualityType = QualityType::VeryLow;
};

} // namespace game
