/*
 * Checks the parts that place loot without playing a match: how many boxes a spawner places and
 * where, which shooters may damage a box, and how a pad picks items. The spawner tests build small
 * levels from YAML, send the master's order through the spawner's view and look at the boxes in
 * the world. Boxes are separate from the level that ordered them, so tests that build several
 * levels must clear both. Positions along x tell which point a box took.
 */
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/world/api/loot_spawner_listener.h"
#include "game/world/loot/item_pickup.h"
#include "game/world/loot/loot_box.h"
#include "game/world/loot/loot_box_spawner.h"
#include "game/world/loot/loot_spawner.h"
#include "game/world/world_fixture.h"
#include "platform/rooms/network.h"

namespace game {
namespace {

class LootPieces : public WorldPiecesTest {
protected:
    /// A spawner over a row of points, one metre apart along x.
    static std::string Spawner(int points, std::string_view extra = {}) {
        // For two points the result lists P0 and P1 in one set and as children at x 0 and 1, so a
        // box's x is the number of its point. The extra text lands inside the LootBoxSpawner's
        // braces after the sets and must therefore begin with a comma.
        std::string yaml = "{NetworkView: {}, LootBoxSpawner: {spawnPointsSets: [{spawnPoints: [";
        std::string children;
        for (int i = 0; i < points; ++i) {
            yaml += fmt::format("{}P{}", i ? ", " : "", i);
            children += fmt::format("P{}: {{position: [{}, 0, 0]}}, ", i, i);
        }
        return yaml + "]}]" + std::string(extra) + "}, children: {" + children + "}}";
    }

    /// What the master sends once the match starts.
    static void Order(LootBoxSpawner& spawner, int count) {
        // The order also runs on the sender at once, so tests read its results without running a
        // frame.
        spawner.View().Call("SpawnRandomLootBoxesFromMasterClientRPC", To::All, count);
    }

    static std::vector<LootBox*> Boxes() { return World::Get().FindAll<LootBox>(); }

    static std::vector<float> BoxXs() {
        std::vector<float> xs;
        for (const LootBox* box : Boxes())
            xs.push_back(box->Position().x);
        return xs;
    }
};

TEST_F(LootPieces, BoxesAreHalfAgainThePlayersAndAsManyAsThePointsAllow) {
    struct Case {
        std::string_view flag;
        int players;
        int count;
        // Kept apart from count because points limit it: ten players ask for 15 boxes, but twelve
        // points hold only 12.
        std::size_t boxes;
    };
    // The override counts only where the spawner's own flag says so; the mode's count is 1 without a mode.
    for (const Case& test :
         {Case{"true", 10, 15, 12}, Case{"true", 4, 6, 6}, Case{"true", 0, 2, 2}, Case{"false", 10, 2, 2}}) {
        SCOPED_TRACE(test.players);
        GameObject& level = InstantiateYaml(Spawner(12, fmt::format(", useOverridePlayersCount: {}", test.flag)));
        auto& spawner = level.Require<LootBoxSpawner>();
        spawner.SetOverridePlayersCount(test.players);
        // Four players give 4 * 1.5 = 6. One gives 1.5, which becomes 2, and an override of 0
        // leads to the same 2 instead of to no boxes.
        EXPECT_EQ(spawner.CountForPlayers(), test.count);
        EXPECT_FALSE(spawner.LotBoxesSpawned());
        Order(spawner, test.count);
        EXPECT_TRUE(spawner.LotBoxesSpawned());
        EXPECT_EQ(Boxes().size(), test.boxes);
        Order(spawner, test.count);
        EXPECT_EQ(Boxes().size(), test.boxes) << "one order a match";
        // Destroying the level would leave its boxes behind, and the next case would count them
        // too. Boxes() returns a list of its own, so the loop can destroy as it goes.
        for (LootBox* box : Boxes())
            box->Object().Destroy();
        level.Destroy();
        RunFrame();
    }
}

TEST_F(LootPieces, TheRoomsSeedPlacesTheBoxesAlikeEveryTime) {
    std::vector<std::vector<float>> layouts;
    // Both runs take place in the same room and so share its seed.
    for (int run = 0; run < 2; ++run) {
        GameObject& level = InstantiateYaml(Spawner(10, ", useOverridePlayersCount: true, overridePlayersCount: 3"));
        Order(level.Require<LootBoxSpawner>(), 5);
        std::vector<float> xs = BoxXs();
        // Sorted because only the chosen points matter, not the order in which the world lists the
        // boxes.
        std::ranges::sort(xs);
        layouts.push_back(xs);
        for (LootBox* box : Boxes())
            box->Object().Destroy();
        level.Destroy();
        RunFrame();
    }
    ASSERT_EQ(layouts[0].size(), 5u);
    EXPECT_EQ(layouts[0], layouts[1]);
    EXPECT_NE(layouts[0], (std::vector<float>{0, 1, 2, 3, 4})) << "shuffled, not the first points";
}

TEST_F(LootPieces, ASpawnerWithoutPointsLetsTheMatchGoOnWithoutBoxes) {
    GameObject& level = InstantiateYaml("{NetworkView: {}, LootBoxSpawner: {}}");
    auto& spawner = level.Require<LootBoxSpawner>();
    // True before any order, because a match that waits for its boxes would otherwise never get
    // past a spawner that has no points.
    EXPECT_TRUE(spawner.LotBoxesSpawned()) << "nothing to wait for";
    for (int frame = 0; frame < 3; ++frame)
        spawner.SpawnRandomLootBoxes();
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(LootPieces, BoxesOnPointsThatBotsCannotReachAreLeftOutOfTheirList) {
    GameObject& level = InstantiateYaml(
        Spawner(2, ", useOverridePlayersCount: true, overridePlayersCount: 2, notAchievableSpawnPoints: [P1]"));
    // Two boxes for two points, so P1 is sure to get one although bots cannot reach it.
    Order(level.Require<LootBoxSpawner>(), 2);
    RunFrame();
    ASSERT_EQ(Boxes().size(), 2u);
    ASSERT_EQ(Gameplay().ActualLootBoxes().size(), 1u);
    EXPECT_EQ(Gameplay().ActualLootBoxes().front()->Position().x, 0);
    for (const LootBox* box : Boxes())
        EXPECT_EQ(box->IsSpawnedAsAchievable(), box->Position().x == 0);
}

TEST_F(LootPieces, AreasGiveAtMostTheirShareOfBoxes) {
    GameObject& level = InstantiateYaml(R"(
        NetworkView: {}
        LootBoxSpawnerAdvanced: {spawnAreas: [A, B, C], useOverridePlayersCount: true, overridePlayersCount: 10}
        children:
          A: {LootBoxSpawnArea: {spawnPoints: [A1, A2, A3]}, children: {A1: {}, A2: {}, A3: {}}}
          B: {LootBoxSpawnArea: {spawnPoints: [B1]}, children: {B1: {position: [0, 0, 5]}}}
          C: {LootBoxSpawnArea: {}})");
    const std::vector<LootBoxSpawnArea*> areas = level.FindAllInDescendants<LootBoxSpawnArea>();
    EXPECT_EQ(areas[0]->GetAvailableSpawnPointsCount(), 2);
    // The same seed must give the same points in the same order, or clients would place their
    // boxes differently.
    EXPECT_EQ(areas[0]->GetAvailableSpawnPoints(7), areas[0]->GetAvailableSpawnPoints(7));
    level.Require<LootBoxSpawnerAdvanced>().View().Call("SpawnRandomLootBoxesFromMasterClientRPC", To::All);
    // The first area offers 2 of its 3 points, the second its only one and the third none. That
    // makes 3 boxes, although ten players would call for 15.
    EXPECT_EQ(Boxes().size(), 3u);
    EXPECT_EQ(std::ranges::count(BoxXs(), 0.0f), 3) << "two from the first area, one from the second";
}

TEST_F(LootPieces, SourcedDamageToABoxCountsOnlyFromTheClientThatDrivesTheShooter) {
    LootBox& box = InstantiateYaml("{template: LootBox}").Require<LootBox>();
    RunFrame();
    AddRecord(3, &Net().LocalPlayer());
    AddRecord(4, nullptr);
    const auto fromSource = [&](float damage, uint8_t source) {
        box.View().Call("TryApplyDamageFromSourceRPC", To::All, damage, source, int64_t{0}, int32_t{0}, uint8_t{0});
    };
    fromSource(50, 4);
    // No record 9 exists, while record 4 exists but has no player. Both hits must be dropped.
    fromSource(50, 9);
    for (const float damage : {-25.0f, std::numeric_limits<float>::quiet_NaN()})
        fromSource(damage, 3);
    EXPECT_EQ(box.Health(), 255);
    // A shooter whose character has gone counts as no shooter at all.
    fromSource(50, 3);
    EXPECT_EQ(box.Health(), 205);
    EXPECT_FALSE(box.IsOpened());
}

TEST_F(LootPieces, APadPicksItsItemsBySeedAlikeOnEveryClient) {
    // The last seed lies 16 below the point where 32 bits wrap round, so sums made from it may
    // overflow; the index must still be 0, 1 or 2.
    for (const uint32_t seed : {0u, 7u, 1000u, 0xfffffff0u}) {
        const int index = LootSpawner::SeededIndex(seed, 58, 3);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 3);
        EXPECT_EQ(index, LootSpawner::SeededIndex(seed, 58, 3));
    }
    std::set<int> seen;
    // The stamps run from 7 to 28340 in steps of 977, and among these thirty each of the three
    // items has to turn up.
    for (uint32_t stamp = 0; stamp < 30; ++stamp)
        seen.insert(LootSpawner::SeededIndex(stamp * 977 + 7, 1, 3));
    EXPECT_EQ(seen.size(), 3u) << "every item comes up";
}

} // namespace
} // namespace game
