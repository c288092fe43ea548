#include "tools/drive/frame_meter.h"

#include <algorithm>
#include <numeric>

#include "platform/base/cpu_time.h"
#include "platform/device/system_info.h"
#include "platform/physics/physics.h"
#include "platform/render/display.h"
#include "platform/scene/world.h"
#include "tools/allocations/allocation_counter.h"

namespace tools {

using namespace platform;

namespace {

double ThreadMilliseconds() {
    return ThreadCpuSeconds() * 1e3;
}

double PhysicsSeconds() {
    const Physics* physics = FindService<Physics>();
    return physics ? physics->StepSeconds() : 0;
}

Node Percentiles(std::vector<float> samples) {
    std::ranges::sort(samples);
    const auto at = [&](std::size_t percent) {
        return samples.empty() ? Node() : samples[(samples.size() - 1) * percent / 100];
    };
    const auto atTenths = [&](std::size_t tenths) {
        return samples.empty() ? Node() : samples[(samples.size() - 1) * tenths / 1000];
    };
    return Node::MakeMap(
        {{"median", at(50)}, {"p90", at(90)}, {"p99", at(99)}, {"p999", atTenths(999)}, {"max", at(100)}});
}

constexpr std::size_t LongestFramesReported = 5;

/// The frames of the longest wall time, longest first: when each began and its wall and processor time.
Node LongestFrames(const std::vector<float>& startSeconds, const std::vector<float>& wall,
                   const std::vector<float>& cpu) {
    std::vector<std::size_t> order(wall.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::size_t count = std::min(LongestFramesReported, order.size());
    std::ranges::partial_sort(order, order.begin() + static_cast<std::ptrdiff_t>(count),
                              [&](std::size_t a, std::size_t b) { return wall[a] > wall[b]; });
    Node::Array frames;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t frame = order[i];
        frames.push_back(
            Node::MakeMap({{"at_seconds", startSeconds[frame]}, {"wall_ms", wall[frame]}, {"cpu_ms", cpu[frame]}}));
    }
    return Node::MakeArray(std::move(frames));
}

} // namespace

void FrameMeter::Reset() {
    tools::MarkAllocationTrace();
    *this = {};
    m_isKeepingFrames = true;
}

void FrameMeter::RunFrame() {
    const double frameStartSeconds = m_simulatedSeconds;
    const double physicsStart = PhysicsSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    const double start = ThreadMilliseconds();
    m_allocations += CountAllocations([] {
        tools::TraceAllocations(true);
        World::Get().RunFrame();
        tools::TraceAllocations(false);
    });
    const auto cpu = static_cast<float>(ThreadMilliseconds() - start);
    const std::chrono::duration<float, std::milli> wall = std::chrono::steady_clock::now() - wallStart;
    ++m_frames;
    m_cpuMillisecondsInAll += cpu;
    m_physicsMilliseconds += (PhysicsSeconds() - physicsStart) * 1e3;
    m_simulatedSeconds += Time::UnscaledDelta();
    if (m_isKeepingFrames)
        Keep(static_cast<float>(frameStartSeconds), cpu, wall.count());
}

void FrameMeter::Keep(float startSeconds, float cpuMilliseconds, float wallMilliseconds) {
    m_frameStartSeconds.push_back(startSeconds);
    m_cpuMilliseconds.push_back(cpuMilliseconds);
    m_wallMilliseconds.push_back(wallMilliseconds);
}

void FrameMeter::Write(Node& report, bool isDrawing) const {
    const auto frames = static_cast<double>(m_frames);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_start;
    const Display* display = FindService<Display>();
    report.Set("simulated_seconds", m_simulatedSeconds);
    report.Set("frames", m_frames);
    report.Set("frame_cpu_ms", Percentiles(m_cpuMilliseconds));
    // What a player would feel: it counts the waits for other threads and whatever else the machine was doing.
    report.Set("frame_wall_ms", Percentiles(m_wallMilliseconds));
    report.Set("longest_frames", LongestFrames(m_frameStartSeconds, m_wallMilliseconds, m_cpuMilliseconds));
    report.Set("physics_share",
               m_cpuMillisecondsInAll > 0 ? Node(m_physicsMilliseconds / m_cpuMillisecondsInAll) : Node());
    const MainThreadWaits waits = Waits();
    report.Set("main_thread_waits", Node::MakeMap({{"count", waits.count}, {"seconds", waits.seconds}}));
    report.Set("fps", isDrawing ? Node(frames / elapsed.count()) : Node());
    report.Set("allocations_per_frame", static_cast<double>(m_allocations) / frames);
    report.Set("rss_mb", ResidentMegabytes());
    report.Set("peak_rss_mb", PeakResidentMegabytes());
    report.Set("draw_calls", display ? Node(display->Statistics().drawCalls) : Node());
    report.Set("triangles", display ? Node(display->Statistics().triangles) : Node());
}

MainThreadWaits FrameMeter::Waits() const {
    const MainThreadWaits now = MainThreadWaitsSoFar();
    return {now.count - m_waitsBefore.count, now.seconds - m_waitsBefore.seconds};
}

} // namespace tools
