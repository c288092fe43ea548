/*
 * Starts a free-for-all search and checks, once the versus window is up, how many player strips
 * each side shows. The expected count on the right comes from the match's own list of enemies.
 */
#include "game/match/match_flow.h"

namespace game {
namespace {

class Versus : public MatchFlow {};

TEST_F(Versus, EachSideShowsAStripForEachOfItsPlayersAndNoEmptyOnes) {
    Search("free_for_all");
    ASSERT_TRUE(RunUntil([] { return UI().IsShown<IVersusWindow>(); }, 60));
    GameObject& window = UI().ComponentOf<IVersusWindow>().Object();
    // Counts a side's active strips. All five are looked up and dereferenced, so a hidden strip
    // must still exist in the window.
    const auto shown = [&window](std::string_view side) {
        int count = 0;
        for (const char* strip : {"P1", "P2", "P3", "P4", "P5"}) {
            GameObject& object = *window.FindChild(fmt::format("Teams/{}/{}", side, strip));
            if (!object.IsActiveSelf())
                continue;
            ++count;
            EXPECT_TRUE(object.FindChild("Picture")->IsActiveSelf()) << side << strip;
            EXPECT_TRUE(object.FindChild("Rank")->IsActiveSelf()) << side << strip;
        }
        return count;
    };
    // Everyone for themselves: the player alone on the left, against as many of the others as there are strips.
    EXPECT_EQ(shown("Left"), 1);
    // With 7 enemies this expects 5 strips, with 3 it expects 3.
    EXPECT_EQ(shown("Right"), std::min<int>(5, static_cast<int>(Enemies().size())));
    EXPECT_TRUE(window.FindChild("Teams/Left/P1")->IsActiveSelf());
    EXPECT_FALSE(window.FindChild("Teams/Left/P2")->IsActiveSelf());
}

} // namespace
} // namespace game
