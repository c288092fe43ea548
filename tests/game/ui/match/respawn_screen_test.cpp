/*
 * Kills the player in a team deathmatch and follows the respawn button from its locked face to its
 * open one. Both faces are separate objects under Box, of which one is active at a time, and both
 * carry the countdown text while the lock lasts. The button is pressed once in each state, so the
 * refusal and the respawn are both seen.
 */
#include "game/character/core/api/character_stats.h"
#include "game/match/match_flow.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

class Respawn : public MatchFlow {
protected:
    static GameObject& Part(std::string_view path) {
        return *UI().ComponentOf<IRespawnScreen>().Object().FindChild(fmt::format("Box/{}", path));
    }
    static std::string Label(std::string_view button) {
        // The widget's type is qualified because this function's own name hides it inside the
        // class.
        return Part(fmt::format("{}/Text", button)).Require<platform::Label>().Text();
    }
};

TEST_F(Respawn, AfterADeathTheButtonUnlocksAfterItsLockAndAPressBringsThePlayerBackAtOnce) {
    Play("team_deathmatch");
    QuietBots();
    Kill(Local(), Enemies().front());
    ASSERT_TRUE(RunUntil([] { return UI().IsShown<IRespawnScreen>(); }, 20));
    RunSeconds(1.1);
    // Locked: the seconds to the unlock, on both faces.
    EXPECT_FALSE(Part("Spawn").IsActiveSelf());
    EXPECT_TRUE(Part("Locked").IsActiveSelf());
    const std::string locked = Label("Locked");
    EXPECT_THAT(locked, testing::MatchesRegex("Spawn \\([1-5]\\)"));
    EXPECT_EQ(Label("Spawn"), locked);
    // The event is raised directly on the inactive button, so the refusal has to come from its
    // handler and not from the button being hidden.
    Part("Spawn").Require<Button>().OnClickEvent();
    RunFrames(2);
    EXPECT_TRUE(UI().IsActiveScreen<IRespawnScreen>()) << "a locked button does nothing";

    ASSERT_TRUE(RunUntil([] { return Part("Spawn").IsActiveSelf(); }, 6));
    EXPECT_FALSE(Part("Locked").IsActiveSelf());
    EXPECT_EQ(Label("Spawn"), "Spawn");
    Part("Spawn").Require<Button>().OnClickEvent();
    RunFrames(2);
    EXPECT_TRUE(UI().IsActiveScreen<IHUDScreen>());
    // The limit is kept short on purpose: a return by the timer alone must not pass for the effect
    // of the press.
    EXPECT_TRUE(RunUntil([] { return !Local().characterHandler->Stats().IsDead(); }, 1)) << "long before the timer";
}

} // namespace
} // namespace game
