/*
 * Checks that the small levels can be walked and that a spawn area picks its cells in the right
 * order. The level test runs once for each entry of k_levels: it builds the model with a
 * navigation surface, gathers the spawn places and decks, and asks for a path to each from one
 * common place. The spawn area test works on a single row of three cells.
 */
#include "game/match/spawn/spawn_area.h"
#include "game/support/game_test.h"

#include "platform/navigation/navigation.h"

#include <fmt/format.h>

namespace game {
namespace {

struct SmallLevel {
    std::string model;
    std::string places;          ///< The template whose children are where characters appear.
    std::vector<Vector3> others; ///< Scaffolds' and towers' decks, and the corners of spawn areas.
};

class SmallLevelTest : public GameTest, public testing::WithParamInterface<SmallLevel> {};

TEST_P(SmallLevelTest, SpawnPlacesAndDecksAreClearAndConnected) {
    const SmallLevel& level = GetParam();
    // Doubled braces are how fmt writes a literal brace.
    InstantiateYaml(fmt::format("{{model: {}, NavMeshSurface: {{size: [64, 64]}}}}", level.model));
    std::vector<Vector3> places = level.others;
    for (const auto& child : InstantiateYaml(fmt::format("{{template: {}}}", level.places)).Children())
        places.push_back(child->Position());

    NavPath path;
    // All paths start at the last place gathered, so a single cut-off place fails on its own line,
    // unless it is the last one, which fails the others.
    for (const Vector3& place : places) {
        SCOPED_TRACE(fmt::format("{}, {}", place.x, place.z));
        // A complete path must also end within 0.4 of the place, so that one stopping beside a
        // blocked spot does not pass.
        EXPECT_TRUE(Service<Navigation>().FindPath(places.back(), place, path) && path.IsComplete() &&
                    Distance(path.Corners().back(), place) < 0.4f);
    }
}

const SmallLevel k_levels[] = {
    {"training_ground", "TrainingBots", {{0, 0, 0}, {18, 2.4f, 14}}},
    {"range", "TrainingBots", {{0, 0, 0}, {22.5f, 2.4f, 4}, {0, 6, -19}}},
    {"courtyard", "CourtyardSpawnPoints", {{14.5f, 2.4f, 1.5f}}},
    {"harbour", "ArenaSpawnPoints", {{12.5f, 2.4f, 0}, {6, 0, 19}, {-6, 0, 25}}},
    {"quarry", "ArenaSpawnPoints", {{22, 2.4f, 11}, {6, 0, 19}, {-6, 0, 25}}},
};

// The model becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, SmallLevelTest, testing::ValuesIn(k_levels),
                         [](const auto& tested) { return tested.param.model; });

using SpawnAreaCells = GameTest;

TEST_F(SpawnAreaCells, ASpawnPassesOverTheCellsOfTheLatestSpawnsAndElseTakesTheAreasOwnPlace) {
    SpawnArea& area =
        InstantiateYaml("{SpawnArea: {rows: 1, cols: 3, charactersLayer: Character}}").Require<SpawnArea>();
    // The second argument says how many of the latest cells to pass over.
    const auto cellFor = [&](int requestors) { return area.GetRandSpawnPoint(0, requestors).cellIdx; };
    area.MarkCellAsLastUsed(0);
    area.MarkCellAsLastUsed(9);
    EXPECT_EQ(cellFor(0), 0);
    EXPECT_EQ(cellFor(1), 1) << "an index that names no cell is not remembered";
    area.MarkCellAsLastUsed(1);
    area.MarkCellAsLastUsed(2);
    EXPECT_EQ(cellFor(3), std::nullopt);
    area.MarkCellAsLastUsed(0);
    // The order of use is now 1, 2, 0, so passing over the latest two leaves cell 1.
    EXPECT_EQ(cellFor(2), 1) << "a cell used again counts among the latest";
    EXPECT_EQ(cellFor(9), std::nullopt);
}

} // namespace
} // namespace game
