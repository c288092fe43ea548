/*
 * Checks that twelve places on the island can be reached on foot from one starting point. The
 * island model is instantiated with a navigation surface, and a path is then asked for from the
 * square to each place, upper floors and decks included.
 */
#include "game/support/game_test.h"

#include "platform/navigation/navigation.h"

namespace game {
namespace {

using IslandTest = GameTest;

TEST_F(IslandTest, EveryPlaceCanBeWalkedToFromTheVillageSquare) {
    constexpr Vector3 k_square{3, 3, -6};
    const std::pair<std::string_view, Vector3> places[] = {
        {"the inn's upper floor", {-4, 6.3f, 10}},
        {"the east cottage", {16, 3.1f, 1}},
        {"the south-west cottage", {-13, 3.1f, -19}},
        {"the blue cottage", {-17, 3.1f, -7}},
        {"the yellow cottage", {10, 3.1f, -20}},
        {"the barn's loft", {-41, 7.8f, 31}},
        {"the lookout's deck", {-8, 19.5f, 52}},
        {"the lighthouse", {54, 9.1f, 52}},
        {"the temple", {52, 7.2f, -19}},
        {"the dock's cottage", {-32.5f, 1.6f, -54}},
        {"the jetty's end", {-26, 1.5f, -84}},
        {"the camp", {-56, 2.2f, -42}},
    };
    InstantiateYaml("{model: island, NavMeshSurface: {size: [200, 200]}}");

    NavPath path;
    for (const auto& [name, position] : places) {
        SCOPED_TRACE(name);
        // A path that is found may still stop short, so it must also be complete and end within
        // 0.6 of the place.
        EXPECT_TRUE(Service<Navigation>().FindPath(k_square, position, path) && path.IsComplete() &&
                    Distance(path.Corners().back(), position) < 0.6f);
    }
}

} // namespace
} // namespace game
