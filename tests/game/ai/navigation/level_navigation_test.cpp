#include "game/ai/api/nav_mesh_updater.h"
#include "game/ai/combat/cover.h"
#include "game/ai/navigation/navigation_helper.h"
#include "game/support/game_test.h"
#include "game/world/loot/loot_box.h"
#include "game/world/loot/loot_box_spawner.h"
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

    struct Place {
        std::string name;
        Vector3 position;
        /// How far from it the mesh may pass.
        float reach = 0.6f;
    };
    std::vector<Place> places;
    for (const auto& point : helper.DefaultPoints())
        places.push_back({point->Object().Name(), point->Object().Position()});
    for (const auto& point : helper.FinalSkydivePoints())
        places.push_back({point->Object().Name(), point->Object().Position()});
    for (const auto& area : CoverManager::Instance()->Areas())
        places.push_back({area->Object().Name(), area->GetRandomPoint()});
    // Where a bot stands to open a box, of the boxes placed by hand and of those the spawner puts on its points. It
    // opens one from within 1.85 m of that spot, and walks to the mesh nearest to it: so the spot itself must be
    // walkable, or the bot may end up on the far side of the box, too far away.
    constexpr float k_openingReach = 0.6f;
    GameObject& level = *Service<Scenes>().Find(GetParam());
    for (const LootBox* box : level.FindAllInDescendants<LootBox>())
        places.push_back({box->Object().Name(), box->pointDestinationForAi().Position(), k_openingReach});
    if (const auto* spawner = level.FindInDescendants<LootBoxSpawner>(); spawner && spawner->GetSpawnPointsSet()) {
        const Vector3 botPoint =
            InstantiateYaml("{template: LootBox}").Require<LootBox>().pointDestinationForAi().LocalPosition();
        for (const Ref<Transform>& point : spawner->GetSpawnPointsSet()->spawnPoints)
            places.push_back({point->Object().Name(), point->TransformPoint(botPoint), k_openingReach});
    }

    const Navigation& navigation = Service<Navigation>();
    const Vector3 start = places.front().position;
    NavPath path;
    for (const auto& [name, position, reach] : places) {
        SCOPED_TRACE(fmt::format("{} at {}, {}, {}", name, position.x, position.y, position.z));
        const std::optional<Vector3> onMesh = navigation.NearestPoint(position, reach);
        if (!onMesh) {
            ADD_FAILURE() << "off the mesh";
            continue;
        }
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
