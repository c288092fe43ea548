#include <gmock/gmock.h>

#include "support/world_test.h"
#include "tools/drive/frame_meter.h"

namespace tools {
namespace {

using platform::Node;

class FrameMeterTest : public platform::WorldTest {
protected:
    void RunMetered(int frames) {
        for (int i = 0; i < frames; ++i) {
            GetClock().Advance(k_frameSeconds);
            m_meter.RunFrame();
        }
    }

    Node Report() const {
        Node report = Node::MakeMap();
        m_meter.Write(report, false);
        return report;
    }

    FrameMeter m_meter;
};

// A soak run of many matches watches the process's memory and never measures: what the meter keeps must not grow with
// its frames, or it is the meter's memory that the run sees growing.
TEST_F(FrameMeterTest, KeepsNoFrameTimesBeforeTheFirstMeasurement) {
    constexpr int k_frames = 5000;
    const std::uint64_t allocations = CountAllocations([&] { RunMetered(k_frames); });
    const Node report = Report();
    EXPECT_EQ(report["frames"].AsInteger(), k_frames);
    EXPECT_TRUE(report["frame_cpu_ms"]["median"].IsNull());
    EXPECT_EQ(report["longest_frames"].Items().size(), 0U);
    // Whatever the frames themselves allocated is counted by the meter; it must allocate nothing of its own.
    EXPECT_DOUBLE_EQ(report["allocations_per_frame"].AsNumber() * k_frames, static_cast<double>(allocations));
}

TEST_F(FrameMeterTest, AMeasurementKeepsTheTimesOfItsOwnFramesOnly) {
    RunMetered(100);
    m_meter.Reset();
    RunMetered(7);
    const Node report = Report();
    EXPECT_EQ(report["frames"].AsInteger(), 7);
    EXPECT_TRUE(report["frame_cpu_ms"]["median"].IsNumber());
    EXPECT_TRUE(report["frame_wall_ms"]["max"].IsNumber());
    const Node::Array& longest = report["longest_frames"].Items();
    ASSERT_EQ(longest.size(), 5U);
    for (const Node& frame : longest)
        EXPECT_LT(frame["at_seconds"].AsNumber(), 7 * k_frameSeconds);
}

} // namespace
} // namespace tools
