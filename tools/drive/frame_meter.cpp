#include "tools/drive/frame_meter.h"

#include <algorithm>
#include <ctime>

#include "platform/device/system_info.h"
#include "platform/render/display.h"
#include "platform/scene/world.h"
#include "tools/allocations/allocation_counter.h"

namespace tools {

using namespace platform;

namespace {

double ThreadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

Node Percentiles(std::vector<float> samples) {
    std::ranges::sort(samples);
    const auto at = [&](std::size_t percent) {
        return samples.empty() ? Node() : samples[(samples.size() - 1) * percent / 100];
    };
    return Node::MakeMap({{"median", at(50)}, {"p99", at(99)}, {"max", at(100)}});
}

} // namespace

void FrameMeter::Reset() {
    *this = {};
}

void FrameMeter::RunFrame() {
    const double start = ThreadMilliseconds();
    m_allocations += CountAllocations([] { World::Get().RunFrame(); });
    m_cpuMilliseconds.push_back(static_cast<float>(ThreadMilliseconds() - start));
    m_simulatedSeconds += Time::UnscaledDelta();
}

void FrameMeter::Write(Node& report, bool isDrawing) const {
    const auto frames = static_cast<double>(m_cpuMilliseconds.size());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_start;
    const Display* display = FindService<Display>();
    report.Set("simulated_seconds", m_simulatedSeconds);
    report.Set("frames", m_cpuMilliseconds.size());
    report.Set("frame_cpu_ms", Percentiles(m_cpuMilliseconds));
    report.Set("fps", isDrawing ? Node(frames / elapsed.count()) : Node());
    report.Set("allocations_per_frame", static_cast<double>(m_allocations) / frames);
    report.Set("rss_mb", ResidentMegabytes());
    report.Set("peak_rss_mb", PeakResidentMegabytes());
    report.Set("draw_calls", display ? Node(display->Statistics().drawCalls) : Node());
    report.Set("triangles", display ? Node(display->Statistics().triangles) : Node());
}

} // namespace tools
