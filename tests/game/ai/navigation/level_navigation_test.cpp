#include "game/ai/api/nav_mesh_updater.h"
#include "game/ai/combat/cover.h"
#include "game/ai/navigation/navigation_helper.h"
#include "game/support/game_test.h"
#include "platform/navigation/navigation.h"
#include "platform/scene/scenes.h"

#include <fmt/format.h>

namespace game {
namespace {

class LevelNavigationTest : public GameTest, public testing::WithParamInterface<std::string> {};
using IslandNavigationTest = GameTest;

/// A place a bot is sent to must be walkable and joined to the rest: on the mesh, and at the end of a complete path
/// from the level's first patrol point.
TEST_P(LevelNavigationTest, EveryMarkedPlaceLiesOnTheMeshAndCanBeReached) {
    Service<Scenes>().LoadNow(GetParam());
    RunFrames(3);
    ASSERT_TRUE(NavigationHelper::ExistsInstance());
    ASSERT_TRUE(INavMeshUpdater::ExistsInstance());
    ASSERT_TRUE(CoverManager::Instance());
    const NavigationHelper& helper = *NavigationHelper::Instance();
    ASSERT_GE(helper.DefaultPoints().size(), 5u);
    EXPECT_FALSE(CoverManager::Instance()->Areas().empty());

    std::vector<std::pair<std::string, Vector3>> places;
    for (const auto& point : helper.DefaultPoints())
        places.emplace_back(point->Object().Name(), point->Object().Position());
    for (const auto& point : helper.FinalSkydivePoints())
        places.emplace_back(point->Object().Name(), point->Object().Position());
    for (const auto& area : CoverManager::Instance()->Areas())
        places.emplace_back(area->Object().Name(), area->GetRandomPoint());

    const Navigation& navigation = Service<Navigation>();
    const Vector3 start = places.front().second;
    NavPath path;
    for (const auto& [name, position] : places) {
        SCOPED_TRACE(fmt::format("{} at {}, {}, {}", name, position.x, position.y, position.z));
        const std::optional<Vector3> onMesh = navigation.NearestPoint(position, 0.6f);
        ASSERT_TRUE(onMesh.has_value());
        EXPECT_TRUE(navigation.FindPath(start, position, path) && path.IsComplete() &&
                    Distance(path.Corners().back(), *onMesh) < 0.1f);
    }
}

/// The drop platform hangs high above the island: its bots wander between its own points, and their landing targets are
/// enough for a full match.
TEST_F(IslandNavigationTest, TheDropPlatformHasPlacesToWanderAndEveryBotAPlaceToLand) {
    Service<Scenes>().LoadNow("Island");
    RunFrames(3);
    const NavigationHelper& helper = *NavigationHelper::Instance();
    EXPECT_GE(helper.FinalSkydivePoints().size(), 20u);
    EXPECT_TRUE(helper.FinalSkydivePoints().front()->IsFarthestPoint());
    const auto platform = helper.SkydiveOriginPoints();
    ASSERT_GE(platform.size(), 2u);
    NavPath path;
    for (const auto& point : platform) {
        SCOPED_TRACE(point->Object().Name());
        const Vector3 position = point->Object().Position();
        EXPECT_GT(position.y, 50);
        EXPECT_TRUE(Service<Navigation>().FindPath(platform.front()->Object().Position(), position, path) &&
                    path.IsComplete());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelNavigationTest,
                         testing::Values("Courtyard", "Harbour", "Island", "Quarry", "Range", "TrainingGround"),
                         [](const auto& tested) { return tested.param; });

} // namespace
} // namespace game
