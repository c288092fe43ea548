/*
 * Lays one long floor with a level navigation object and asks the registries and checkers that
 * bots rely on for points, cover and reachability. Markers and cover go below the navigation
 * object, and a few frames pass before a test queries them, so that the registries can take them
 * in. Tests that change what is walkable depend on a rebuild of the surface, and therefore wait in
 * seconds rather than frames. The reachability tests reuse the same fixture under another name.
 */
#include "game/ai/api/achievable_checker.h"
#include "game/ai/api/nav_mesh_updater.h"
#include "game/ai/combat/cover.h"
#include "game/ai/navigation/nav_mesh_updater.h"
#include "game/ai/navigation/navigation_helper.h"
#include "game/world/environment/environment_object_health.h"
#include "game/world/world_fixture.h"
#include "game/world/zone/blue_zone_area.h"
#include "platform/navigation/navigation.h"

#include <fmt/format.h>

namespace game {
namespace {

// Drops the height, so that distances are measured along the ground; z lands in the second
// component, hence an expected {12, 8} means x = 12, z = 8.
Vector2 Flat(Vector3 v) {
    return {v.x, v.z};
}

/// A long floor with its walkable surface and the level's registries.
class PointsOfInterestTest : public WorldPiecesTest {
protected:
    PointsOfInterestTest() {
        // One metre thick and centred at y = -0.5, so its top is at y = 0, the height at which the
        // tests put markers and path ends. It runs from x = -50 to 150 and from z = -20 to 20.
        InstantiateYaml("{position: [50, -0.5, 0], BoxCollider: {size: [200, 1, 40]}}");
        m_navigation = &InstantiateYaml("{position: [50, 0, 0], template: LevelNavigation, with: {size: [220, 60]}}");
    }

    // The navigation object sits at x = 50, yet the tests expect a marker at the position written
    // in its YAML: the reparenting has to keep the world position.
    GameObject& Mark(const std::string& yaml, std::string name = "Point") {
        GameObject& point = InstantiateYaml(yaml);
        point.SetName(std::move(name));
        point.SetParent(m_navigation);
        return point;
    }

    GameObject* m_navigation = nullptr;
};

TEST_F(PointsOfInterestTest, ABotIsSentWithinHalfAMarkersSizeOfItAndIntoTheZoneWhenItHasShrunkAway) {
    Mark("{template: PatrolPoint, position: [0, 0, 0], PointOfInterest: {randomOffsetRange: 6}}");
    Mark("{template: PatrolPoint, position: [12, 0, 8], PointOfInterest: {randomOffsetRange: 6}}");
    RunFrames(2);
    ASSERT_EQ(NavigationHelper::Instance()->DefaultPoints().size(), 2u);
    // The points are drawn at random, so one draw would prove little.
    for (int draw = 0; draw < 40; ++draw) {
        const Vector3 point = NavigationHelper::GetRandomPointOfInterest({30, 0, 0});
        SCOPED_TRACE(fmt::format("{}, {}", point.x, point.z));
        // Half of the range of 6 is 3, with a centimetre for rounding. A draw may belong to either
        // marker, so lying near one of them is enough.
        EXPECT_TRUE(Distance(Flat(point), Vector2{0, 0}) <= 3.01f || Distance(Flat(point), Vector2{12, 8}) <= 3.01f);
        EXPECT_TRUE(Service<Navigation>().NearestPoint(point, 0.1f).has_value());
    }

    // A zone around x = 60 holds neither marker's area: the points come from around its centre.
    InstantiateYaml("{template: BlueZone, position: [60, -20, 0], BlueZoneArea: {initialScale: 14}}");
    // Guards the numbers below: the nearer marker, at (12, 8), is about 48.7 m from the zone's
    // centre, far outside a radius of 14.
    ASSERT_FLOAT_EQ(BlueZoneArea::Radius(), 14);
    for (int draw = 0; draw < 40; ++draw) {
        const Vector3 point = NavigationHelper::GetRandomPointOfInterest({0, 0, 0});
        // Six tenths of the radius is 8.4 m, so on the x axis the points stay between 51.6 and
        // 68.4.
        EXPECT_LE(Distance(Flat(point), Vector2{60, 0}), 0.6f * 14 + 0.01f);
    }
}

TEST_F(PointsOfInterestTest, LandingTargetsGoByCharacterIdWithThePreferredOnesFirst) {
    // Without markers both lookups answer null, so a caller has to be ready for no target.
    EXPECT_EQ(NavigationHelper::GetSkydiveFinalPoi(0), nullptr);
    EXPECT_EQ(NavigationHelper::GetSkydiveOriginPoi({}), nullptr);
    // Numbers 0 and 3 are the preferred ones, mixed among the others so that the expected order
    // cannot come from the order of creation.
    for (int i = 0; i < 6; ++i)
        Mark(fmt::format("{{template: {}, position: [{}, 0, 0]}}",
                         i % 3 == 0 ? "PreferredLandingPoint" : "LandingPoint", 10 * i));
    Mark("{template: PlatformPatrolPoint, position: [20, 0, 0]}", "Near");
    Mark("{template: PlatformPatrolPoint, position: [90, 0, 5]}", "Far");
    RunFrames(3);

    const auto landings = NavigationHelper::Instance()->FinalSkydivePoints();
    ASSERT_EQ(landings.size(), 6u);
    EXPECT_TRUE(landings[0]->IsFarthestPoint() && landings[1]->IsFarthestPoint());
    EXPECT_TRUE(std::ranges::none_of(landings.subspan(2), &PointOfInterest::IsFarthestPoint));
    // Ids beyond the number of targets wrap around: with six targets, 6 gives the first again and
    // 13 the second.
    for (int id : {0, 1, 5, 6, 13})
        EXPECT_EQ(NavigationHelper::GetSkydiveFinalPoi(id), landings[static_cast<std::size_t>(id % 6)].Get());

    // The farther point wins: from x = 0 Far is about 90 m off against 20, from x = 100 Near is 80
    // m off against about 11.
    EXPECT_EQ(NavigationHelper::GetSkydiveOriginPoi({0, 0, 0})->Object().Name(), "Far");
    EXPECT_EQ(NavigationHelper::GetSkydiveOriginPoi({100, 0, 0})->Object().Name(), "Near");

    // A marker that goes is forgotten.
    landings[0]->Object().Destroy();
    RunFrames(1);
    // The list is fetched anew, because `landings` is a span and not a copy, and must not be read
    // once the registry has changed.
    EXPECT_EQ(NavigationHelper::Instance()->FinalSkydivePoints().size(), 5u);
}

TEST_F(PointsOfInterestTest, ALevelHasOneOfEachRegistry) {
    NavigationHelper* helper = NavigationHelper::Instance().Get();
    Ref<INavMeshUpdater> updater = INavMeshUpdater::Instance();
    // Held by a Ref, which reads as empty once the object is gone; a plain reference would dangle
    // at the check below.
    const Ref<GameObject> second = &InstantiateYaml("{template: LevelNavigation}");
    RunFrames(1);
    EXPECT_EQ(NavigationHelper::Instance().Get(), helper);
    EXPECT_EQ(INavMeshUpdater::Instance(), updater);
    EXPECT_FALSE(second) << "the second destroys itself";

    m_navigation->Destroy();
    RunFrames(1);
    EXPECT_FALSE(NavigationHelper::ExistsInstance());
    EXPECT_FALSE(INavMeshUpdater::ExistsInstance());
    EXPECT_FALSE(CoverManager::Instance());
    // No registry answers true, while a registry without areas answers false, as the cover test
    // shows; the two cases must stay apart.
    EXPECT_TRUE(CoverManager::PositionInsideOnSafeArea({0, 0, 0})) << "nothing to wait for without a registry";
    // With nothing to choose from, the position passed in comes back unchanged.
    EXPECT_EQ(NavigationHelper::GetRandomPointOfInterest({7, 0, 7}), (Vector3{7, 0, 7}));
}

TEST_F(PointsOfInterestTest, RequestsCloseTogetherGiveOneRebuildNowAndOneMoreAfterTheCooldown) {
    int rebuilds = 0;
    // Counts from before the first request, so a rebuild nobody asked for would also upset the
    // totals.
    INavMeshUpdater::Instance()->SurfaceChangedEvent().Add(this, [&] { ++rebuilds; });
    RunFrames(2);
    INavMeshUpdater::RequireUpdateSurface();
    RunFrames(1);
    INavMeshUpdater::RequireUpdateSurface();
    RunSeconds(0.3);
    INavMeshUpdater::RequireUpdateSurface();
    // About 0.7 s after the first request the cooldown still holds the other two back; a second
    // later they have been served together.
    RunSeconds(0.4);
    EXPECT_EQ(rebuilds, 1);
    RunSeconds(1);
    EXPECT_EQ(rebuilds, 2) << "the two later requests make one rebuild";
    RunSeconds(2);
    EXPECT_EQ(rebuilds, 2);
}

TEST_F(PointsOfInterestTest, CoverIsFoundOnlyInsideAnArea) {
    EXPECT_FALSE(CoverManager::PositionInsideOnSafeArea({0, 0, 0})) << "a registry without areas";
    // Centred on x = 10, the area covers x from 8 to 12 and z from -3 to 3, so the points below
    // lie 0.1 m to either side of its borders.
    Mark("{template: Cover, position: [10, 0, 0], with: {size: [4, 4, 6]}}");
    RunFrames(1);
    EXPECT_TRUE(CoverManager::PositionInsideOnSafeArea({11.9f, 1, 2.9f}));
    EXPECT_FALSE(CoverManager::PositionInsideOnSafeArea({12.1f, 1, 0}));
    EXPECT_FALSE(CoverManager::PositionInsideOnSafeArea({10, 0, 3.1f}));
}

TEST_F(PointsOfInterestTest, AFenceShotAwayOpensTheWayItBarred) {
    // A corridor across the floor, barred halfway by a fence.
    InstantiateYaml(R"(
        children:
          Mediator: {NetworkView: {}, GameObjectRemovalMediator: {}}
          Pools: {ExtendedNetworkPool: {}}
          Left: {position: [50, 1, 1.3], BoxCollider: {size: [200, 2, 0.4]}}
          Right: {position: [50, 1, -1.3], BoxCollider: {size: [200, 2, 0.4]}})");
    // The walls' inner faces are at z = 1.1 and -1.1, and the fence stands at the origin between
    // them, so a path from x = -10 to 10 cannot go round it.
    const Ref<EnvironmentObjectHealth> fence =
        &InstantiateYaml("{template: RailFence, rotation: [0, 90, 0]}").Require<EnvironmentObjectHealth>();
    // Walls and fence came after the fixture's floor, so the mesh has to be built again before it
    // knows of them.
    INavMeshUpdater::RequireUpdateSurface();
    RunSeconds(1.5);
    NavPath path;
    const Vector3 from{-10, 0, 0};
    const Vector3 to{10, 0, 0};
    // A barred way still yields a path, one that ends early; success and completeness have to be
    // tested separately.
    ASSERT_TRUE(Service<Navigation>().FindPath(from, to, path));
    ASSERT_FALSE(path.IsComplete());

    fence->TryApplyDamage(1000, DamageSourceType::Default);
    // No rebuild is requested here: the fence's removal has to bring it about by itself.
    RunSeconds(1.5);
    ASSERT_FALSE(fence);
    EXPECT_TRUE(Service<Navigation>().FindPath(from, to, path) && path.IsComplete());
}

using ReachabilityTest = PointsOfInterestTest;

TEST_F(ReachabilityTest, AnAnswerIsKeptForItsDelayOrUntilTheSurfaceChanges) {
    GameObject& target = InstantiateYaml("{position: [20, 0, 5]}");
    const Vector3 from{0, 0, 0};
    // The floor ends at x = 150, so at x = 600 there is no mesh near the target.
    const auto moveOff = [&] { target.SetPosition({600, 0, 0}); };
    const auto moveOn = [&] { target.SetPosition({20, 0, 5}); };

    // The second argument is the delay in seconds, the third locks an answer until the surface
    // changes.
    AchievableChecker timed(4, 1, false, false, 0);
    EXPECT_TRUE(timed.IsReadyToNextCheck(target)) << "never checked";
    EXPECT_TRUE(timed.GetOrUpdateAchievable(from, target, false));
    moveOff();
    EXPECT_TRUE(timed.GetOrUpdateAchievable(from, target, false)) << "within the delay";
    EXPECT_FALSE(timed.GetOrUpdateAchievable(from, target, true)) << "forced";
    // The forced check restarted the delay, so the checker is not ready although the target had
    // been asked about before.
    EXPECT_FALSE(timed.IsReadyToNextCheck(target)) << "found unreachable just now";
    moveOn();
    RunSeconds(1.1);
    EXPECT_TRUE(timed.IsReadyToNextCheck(target));
    EXPECT_TRUE(timed.GetOrUpdateAchievable(from, target, false));

    // With a delay of 0 an unlocked checker would ask again at once, so only the lock can explain
    // the answer kept below.
    AchievableChecker locked(4, 0, true, false, 0);
    EXPECT_TRUE(locked.GetOrUpdateAchievable(from, target, false));
    moveOff();
    RunSeconds(2);
    EXPECT_TRUE(locked.GetOrUpdateAchievable(from, target, true)) << "force does not break the lock";
    INavMeshUpdater::RequireUpdateSurface();
    // This test's first request, so no cooldown delays the rebuild that lifts the lock.
    RunSeconds(0.5);
    EXPECT_FALSE(locked.GetOrUpdateAchievable(from, target, false));

    // A target that is gone is harmless, as is a checker that goes before the updater.
    target.Destroy();
    RunFrames(1);
    {
        AchievableChecker shortLived(1, 0, true, false, 0);
    }
    // The rebuild comes when the target is destroyed and `shortLived` has left its scope; a
    // handler left behind on the surface event would run on a dead object.
    INavMeshUpdater::RequireUpdateSurface();
    RunSeconds(1.5);
}

TEST_F(ReachabilityTest, TheMeshMustPassNearTheTargetItself) {
    // Two metres above the floor is near enough by default; a custom distance can ask for closer.
    GameObject& raised = InstantiateYaml("{position: [20, 1.8, 5]}");
    EXPECT_TRUE(AchievableChecker(1, 0, false, false, 0).GetOrUpdateAchievable({}, raised, false));
    // The same height of 1.8 m fails once the fourth argument turns on the custom distance and the
    // fifth sets it to 1.
    EXPECT_FALSE(AchievableChecker(1, 0, false, true, 1).GetOrUpdateAchievable({}, raised, false));
}

} // namespace
} // namespace game
