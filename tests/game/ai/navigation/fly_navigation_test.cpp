/*
 * Checks the wavy path a skydiving bot is given and the steering that brings it down. The
 * generator is tested alone, on plain geometry; the other tests start a battle royale, wait for a
 * bot to jump and fly it through its driver's FlyNavigation. GeneratePath starts a flight, frames
 * must then run before the move and look inputs are read, and Reset ends the flight before the
 * next one.
 */
#include "game/ai/navigation/fly_navigation.h"
#include "game/ai/navigation/navigation_helper.h"
#include "game/ai/support/bot_driver.h"
#include "game/character/motion/api/character_movement.h"
#include "game/character/motion/api/character_skydiving.h"
#include "game/match/match_flow.h"

namespace game {
namespace {

using RandomFlightPathGeneratorTest = WorldTest;

// The offsets are random, so the rules are checked over 50 paths. Five legs give six points, of
// which the four inner ones may be shifted.
TEST_F(RandomFlightPathGeneratorTest, KeepsItsEndsAndPushesTheInnerPointsAsideByWholeMetres) {
    const Vector3 start{3, 90, -4};
    const Vector3 end{60, 4, 20};
    for (int round = 0; round < 50; ++round) {
        const std::vector<Vector3> path = RandomFlightPathGenerator::GenerateWavyPath(start, end, 5, 30);
        ASSERT_EQ(path.size(), 6u);
        EXPECT_EQ(path.front(), start);
        EXPECT_EQ(path.back(), end);
        for (std::size_t i = 1; i < 5; ++i) {
            // The unshifted point, i fifths of the way along: for i = 2 it is (25.8, 55.6, 5.6).
            // Height has to match it, so the descent stays even.
            const Vector3 straight = start + (end - start) * (static_cast<float>(i) / 5);
            const Vector3 offset = path[i] - straight;
            EXPECT_FLOAT_EQ(path[i].y, straight.y);
            for (const float sideways : {offset.x, offset.z}) {
                // The bounds are uneven, -30 to 29, as with a whole-number draw that leaves out
                // its upper end; the extra 0.001 takes up float rounding.
                EXPECT_GE(sideways, -30.001f);
                EXPECT_LE(sideways, 29.001f);
                EXPECT_NEAR(sideways, std::round(sideways), 1e-3f);
            }
        }
    }
}

/// The bots of a battle royale, which fall from the platform when the preparing countdown ends.
class FlyNavigationTest : public MatchFlow {
protected:
    // The driver is attached before the jump, so it is there from the first moment of the fall. A
    // failed wait throws because GoogleTest allows no ASSERT in a constructor, and the throw keeps
    // the test body from running.
    FlyNavigationTest() {
        Play("battle_royale");
        m_bot = &Body(*Enemies()[0]);
        m_driver = std::make_unique<BotDriver>(*m_bot);
        if (!RunUntil([this] { return m_bot->Skydiving().IsSkydiving(); }, 30))
            throw std::runtime_error("the bot did not jump");
    }

    Vector3 Position() const { return m_bot->Root().Position(); }
    // Both are required: a finished skydive does not count until the bot is grounded, nor does
    // touching ground before the skydive is complete.
    bool HasLanded() const { return m_bot->Skydiving().SkydiveCompleted() && m_bot->Movement().IsGrounded(); }

    CharacterHandler* m_bot = nullptr;
    std::unique_ptr<BotDriver> m_driver;
};

TEST_F(FlyNavigationTest, ABotSteersItsSkydiveToItsLandingPoint) {
    const PointOfInterest* landing = NavigationHelper::GetSkydiveFinalPoi(m_bot->Id());
    ASSERT_NE(landing, nullptr);
    const Vector3 target = landing->Object().Position();
    // No frame runs between this read and GeneratePath, which is why the path's first point can be
    // compared exactly.
    const Vector3 jump = Position();
    ASSERT_GT(Distance(Flat(jump), Flat(target)), 25) << "far enough that only steering gets it there";

    FlyNavigation& flight = m_driver->Flight();
    flight.GeneratePath(target, 2);
    ASSERT_TRUE(flight.IsActive());
    ASSERT_EQ(flight.Path().size(), 6u);
    EXPECT_EQ(flight.Path().front(), jump);
    // The path may end up to 2 m from the target, the spread passed above; 0.01 is tolerance.
    EXPECT_LT(Distance(Flat(flight.Path().back()), Flat(target)), 2.01f);

    RunFrames(2);
    EXPECT_NE(flight.CalculatedInputMove(), Vector2()) << "it steers from the first moment";
    ASSERT_TRUE(RunUntil([this] { return HasLanded(); }, 90));
    EXPECT_TRUE(flight.IsOnLastPoint());
    EXPECT_LT(Distance(Flat(Position()), Flat(target)), 8);
}

TEST_F(FlyNavigationTest, ASecondFlightAfterAResetHeadsForItsOwnTarget) {
    FlyNavigation& flight = m_driver->Flight();
    // A first flight, aimed just below the bot, is over at once: its target is its last point.
    flight.GeneratePath(Position() - Vector3{0, 3, 0}, 0);
    RunFrames(2);
    ASSERT_TRUE(flight.IsOnLastPoint());
    // Kept from before the reset, to show later that the second flight does not go on aiming at
    // it.
    const Vector3 firstTarget = flight.TargetPoint();
    flight.Reset();
    EXPECT_FALSE(flight.IsActive());
    RunFrames(2);
    EXPECT_EQ(flight.CalculatedInputMove(), Vector2());

    // 60 m aside and 80 m down make 100 m, too far for the few frames below to cover.
    const Vector3 second = Position() + Vector3{60, -80, 0};
    flight.GeneratePath(second, 0);
    // Asked before a frame has run, so the first flight's last-point state must already be gone.
    EXPECT_FALSE(flight.IsOnLastPoint());
    RunFrames(2);
    EXPECT_NE(flight.TargetPoint(), firstTarget);
    EXPECT_TRUE(std::ranges::find(flight.Path(), flight.TargetPoint()) != flight.Path().end());
    EXPECT_FALSE(flight.IsOnLastPoint()) << "the bot is still far above the second path's end";
}

TEST_F(FlyNavigationTest, RightAboveItsTargetABotGivesNoMoveButStillTurnsItsLook) {
    FlyNavigation& flight = m_driver->Flight();
    // Less than 5 m down, so that the end is the target at once.
    flight.GeneratePath(Position() - Vector3{0, 4, 0}, 0);
    RunFrames(1);
    ASSERT_TRUE(flight.IsOnLastPoint());
    // With no spread the end lies straight below, so there is nothing to steer towards sideways.
    EXPECT_EQ(flight.CalculatedInputMove(), Vector2());
    EXPECT_NE(flight.CalculatedInputSight(), Vector2()) << "it looks down at where it lands";
}

} // namespace
} // namespace game
