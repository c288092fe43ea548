#include "game/character/combat/weapons/fire_clock.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/base/clock.h"

namespace game {
namespace {

using platform::SteppedClock;

constexpr double k_frameSeconds = 1.0 / 60;

/// The frames between the shots of a held trigger, on a clock that has already run `startSeconds`.
std::vector<int> FramesBetweenShots(const WeaponConfig& config, double startSeconds) {
    SteppedClock clock;
    clock.Advance(startSeconds);
    FireClock fireClock;
    std::vector<int> gaps;
    int sinceShot = 0;
    while (gaps.size() < 20) {
        clock.Advance(k_frameSeconds);
        ++sinceShot;
        if (fireClock.TryFire(config, clock.Seconds()))
            gaps.push_back(std::exchange(sinceShot, 0));
    }
    gaps.erase(gaps.begin());
    return gaps;
}

// A shot due on a frame's boundary falls on the same frame however long the world has run, so that a match does not
// depend on the time spent before it, such as a drawn launcher's warm-up.
TEST(FireClock, KeepsItsCadenceWhateverTheTimeBefore) {
    for (const int roundsAMinute : {600, 900, 1200}) {
        WeaponConfig config;
        config.fireRate = roundsAMinute;
        const std::vector<int> fromStart = FramesBetweenShots(config, 0);
        for (const double start : {0.7, 17.3, 18.0, 95.55, 300.0, 1234.5})
            EXPECT_EQ(FramesBetweenShots(config, start), fromStart)
                << roundsAMinute << " a minute from " << start << " s";
    }
}

} // namespace
} // namespace game
