/*
 * Checks the shrinking circle of the match: its static queries, its seeds and target points, and
 * its timed run through the stages. Each test builds a zone from YAML and mostly reads it back
 * through static methods, which answer for the one live instance. The zone's radius and centre are
 * those of its game object's scale and position, so changing the object changes the answers.
 */
#include "game/world/world_fixture.h"
#include "game/world/zone/blue_zone_area.h"

namespace game {
namespace {

class ShrinkingZone : public WorldPiecesTest {
protected:
    // The stage text is pasted between the brackets of the list, so an empty string gives a zone
    // without stages. Doubled braces are how fmt writes a literal brace.
    BlueZoneArea& Make(std::string_view stages) {
        return InstantiateYaml(fmt::format(R"(
            position: [5, -20, 5]
            scale: [86, 140, 86]
            BlueZoneArea: {{areaRenderer: Wall, initialScale: 86, reductionStages: [{}]}}
            children: {{Wall: {{MeshRenderer: {{material: zone_wall}}}}}})",
                                           stages))
            .Require<BlueZoneArea>();
    }
};

TEST_F(ShrinkingZone, WithoutAZoneEverywhereIsSafe) {
    // With no zone alive a radius of 0 goes together with every point being inside, so a radius of
    // 0 alone must not be read as everyone being outside.
    EXPECT_FALSE(BlueZoneArea::Exists());
    EXPECT_TRUE(BlueZoneArea::PointIsInside({500, 0, 500}));
    EXPECT_EQ(BlueZoneArea::OriginArea(), Vector3::Zero());
    EXPECT_EQ(BlueZoneArea::Radius(), 0);
    EXPECT_EQ(BlueZoneArea::StagesBegun(), 0);
}

TEST_F(ShrinkingZone, TheStaticAnswersFollowTheLiveZone) {
    BlueZoneArea& zone = Make("");
    EXPECT_EQ(BlueZoneArea::Radius(), 86);
    zone.Object().SetLocalScale({10, 140, 10});
    EXPECT_EQ(BlueZoneArea::Radius(), 10);
    // Bots keep a floor of 12 m on the radius; height does not matter.
    EXPECT_TRUE(BlueZoneArea::PointIsInside({16, 300, 5}));
    // The centre is at x 5. The point at 16 is 11 away and inside although the radius is 10,
    // because of the floor of 12; this one is 12.5 away and outside.
    EXPECT_FALSE(BlueZoneArea::PointIsInside({17.5f, 0, 5}));
    EXPECT_EQ(BlueZoneArea::OriginArea(), (Vector3{5, -20, 5}));
}

TEST_F(ShrinkingZone, ASecondZoneGoes) {
    BlueZoneArea& first = Make("");
    // The weak Ref becomes empty once its target is destroyed, which shows that the newcomer went
    // and the first zone kept its place.
    const Ref<BlueZoneArea> second = &Make("");
    RunFrame();
    EXPECT_FALSE(second);
    EXPECT_EQ(BlueZoneArea::Instance(), &first);
}

TEST_F(ShrinkingZone, StageSeedsFollowTheRoomAndTheRoundAndWrapInAByte) {
    // The base is the room's seed plus the round, modulo 256. A room seed that is absent or 0
    // counts as 1, but a sum that wraps to 0 stays 0, as 255 with round 1 shows.
    const std::tuple<std::optional<uint8_t>, int, uint8_t> cases[] = {{7, 0, 7},     {7, 1, 8}, {std::nullopt, 0, 1},
                                                                      {255, 0, 255}, {0, 0, 1}, {255, 1, 0}};
    for (const auto& [room, round, base] : cases)
        EXPECT_EQ(BlueZoneArea::BaseSeed(room, round), base) << int{room.value_or(0)} << " " << round;
}

TEST_F(ShrinkingZone, APointOnTheCircleIsTheSameForTheSameSeedAndLiesWithin) {
    std::set<std::pair<float, float>> points;
    for (int seed = 0; seed < 256; ++seed) {
        const Vector2 point = BlueZoneArea::GetRandomPointOnCircle(20, static_cast<uint8_t>(seed));
        EXPECT_EQ(point, BlueZoneArea::GetRandomPointOnCircle(20, static_cast<uint8_t>(seed)));
        EXPECT_LE(point.Length(), 20);
        points.emplace(point.x, point.y);
    }
    // Up to five of the 256 seeds may repeat an earlier point, so the seed has to spread the
    // points without being strictly one to one.
    EXPECT_GT(points.size(), 250u);
}

TEST_F(ShrinkingZone, EachStageCircleLiesInsideTheOneBefore) {
    BlueZoneArea& zone = Make("{targetScale: 50}, {targetScale: 30}, {targetScale: 12}, {targetScale: 4}");
    zone.GenerateRandomTargetPoints();
    // Taken as a copy, so that the second generation at the end can be compared with the first.
    // Equal results mean the points depend on the seed and not on how often they are drawn.
    const std::vector<Vector3> centres = zone.TargetPoints();
    ASSERT_EQ(centres.size(), 4u);
    // The first is drawn around the world's origin, not where the zone stands.
    EXPECT_LE(Vector2(centres[0].x, centres[0].z).Length() + 50, 86 * 0.8f + 50 + 0.01f);
    const float radii[] = {50, 30, 12, 4};
    for (std::size_t stage = 1; stage < centres.size(); ++stage) {
        EXPECT_EQ(centres[stage].y, -20);
        // A circle lies within another when the distance of the centres plus its own radius is at
        // most the other's radius. For 30 within 50 the centre may move by up to 20.
        EXPECT_LE(Distance(centres[stage], centres[stage - 1]) + radii[stage], radii[stage - 1] + 0.01f);
    }
    zone.GenerateRandomTargetPoints();
    EXPECT_EQ(zone.TargetPoints(), centres);
}

TEST_F(ShrinkingZone, ShrinksStageByStageInRealTimeAndFreezesWhenStopped) {
    // The first stage waits until 2 s and shrinks until 6 s, the second waits until 7 s and has no
    // shrinking, the third waits until 8 s and shrinks until 10 s. The sleeps below land at about
    // 1.9, 4, 6.1, 7.2 and 9.2 s. A stage counts as begun while it still waits, hence 1 at 1.9 s.
    // Halfway through the first, the radius is (86 + 40) / 2 = 63.
    BlueZoneArea& zone = Make("{targetScale: 40, delayScaling: 2, durationScaling: 4}, "
                              "{targetScale: 20, delayScaling: 1, durationScaling: 0}, "
                              "{targetScale: 10, delayScaling: 1, durationScaling: 2}");
    zone.StartZone();
    RunSeconds(1.9);
    EXPECT_EQ(BlueZoneArea::StagesBegun(), 1);
    EXPECT_NEAR(BlueZoneArea::Radius(), 86, 0.01);

    // The game's time scale does not slow it.
    Time::SetScale(0.25f);
    RunSeconds(2.1);
    EXPECT_NEAR(BlueZoneArea::Radius(), 63, 1);
    RunSeconds(2.1);
    EXPECT_NEAR(BlueZoneArea::Radius(), 40, 0.01);
    const Vector3 first = zone.TargetPoints()[0];
    EXPECT_NEAR(Distance(zone.Object().Position(), first), 0, 0.01);

    // A stage without a duration changes nothing.
    RunSeconds(1.1);
    EXPECT_EQ(BlueZoneArea::StagesBegun(), 3);
    EXPECT_NEAR(BlueZoneArea::Radius(), 40, 0.01);

    // At about 9.2 s the third stage is 0.6 of the way from 40 to 10, so the radius is near 22
    // when the zone is stopped.
    RunSeconds(2);
    zone.StopAreaReductionProcessing();
    const float frozen = BlueZoneArea::Radius();
    EXPECT_LT(frozen, 40);
    RunSeconds(3);
    EXPECT_EQ(BlueZoneArea::Radius(), frozen);

    zone.ResetZone();
    EXPECT_EQ(BlueZoneArea::Radius(), 86);
    EXPECT_EQ(zone.Object().Position(), (Vector3{5, -20, 5}));
    EXPECT_EQ(BlueZoneArea::StagesBegun(), 0);
}

TEST_F(ShrinkingZone, AStageThatWouldHurtWithoutPauseIsRefusedAtLoad) {
    EXPECT_ANY_THROW(Make("{damageTickDuration: 0}"));
    TakeErrors();
}

} // namespace
} // namespace game
