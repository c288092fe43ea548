/*
 * Feeds the clock samples of local time, round trip and server time, and checks that its estimate
 * adds half the round trip and absorbs errors without jumps.
 */
#include "platform/rooms/client/server_clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ServerClock, WorksOffAnErrorSmoothlyAcrossTheWrap) {
    // Lies 4096 ms before the 32-bit wrap, so the run crosses it. The first estimate is 200 ms
    // ahead, and each 10 ms step may correct it by 1 ms at most.
    constexpr uint32_t start = 0xFFFF'F000;
    ServerClock clock;
    clock.AddSample(0, 400, start);
    EXPECT_EQ(clock.Now(0), start + 200);

    uint32_t last = clock.Now(0);
    for (int64_t now = 10; now <= 10'000; now += 10) {
        if (now % 1000 == 0)
            clock.AddSample(now, 20, start + static_cast<uint32_t>(now) - 10);
        const uint32_t step = clock.Now(now) - std::exchange(last, clock.Now(now));
        ASSERT_TRUE(step >= 9 && step <= 11) << now;
    }
    EXPECT_EQ(last, start + 10'000);
}

TEST(ServerClock, OneLongFrameMovesNeitherTheTimeNorThePing) {
    ServerClock clock;
    clock.AddSample(1000, 20, 990);
    clock.AddSample(2000, 20, 1990);
    // Taken at face value this sample would mean 3010 + 1500 = 4510 at local time 6000, so it has
    // to be ignored.
    clock.AddSample(6000, 3000, 3010);
    EXPECT_EQ(clock.RoundTripMs(), 20);
    EXPECT_EQ(clock.Now(7000), 7000u);
}

} // namespace
} // namespace platform
