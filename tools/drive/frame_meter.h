#pragma once

#include <chrono>
#include <vector>

#include "platform/base/node.h"
#include "platform/base/waits.h"

namespace tools {

/// What the frames since the last reset have cost. Each frame's times, for the percentiles and the longest frames, are
/// kept only from the first reset on: at twelve bytes a frame they would otherwise pile up in a script that never
/// measures, such as thirty matches in a row that watch the process's memory.
class FrameMeter {
public:
    void Reset();
    /// Runs one frame of the world and counts the main thread's processor time, its wall time and allocations in it.
    void RunFrame();
    void Write(platform::Node& report, bool isDrawing) const;
    /// Since the last reset.
    platform::MainThreadWaits Waits() const;

private:
    void Keep(float startSeconds, float cpuMilliseconds, float wallMilliseconds);

    bool m_isKeepingFrames = false;
    std::size_t m_frames = 0;
    double m_cpuMillisecondsInAll = 0;
    std::vector<float> m_cpuMilliseconds;
    std::vector<float> m_wallMilliseconds;
    /// When each frame began, in simulated seconds since the reset.
    std::vector<float> m_frameStartSeconds;
    platform::MainThreadWaits m_waitsBefore = platform::MainThreadWaitsSoFar();
    std::uint64_t m_allocations = 0;
    /// The solver's and the triggers' part of the processor time.
    double m_physicsMilliseconds = 0;
    double m_simulatedSeconds = 0;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace tools
