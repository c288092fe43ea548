/*
 * Follows the search for players from the match making screen, once up to the launch and once up
 * to a cancel. The first test samples the on-screen counter every frame and then compares its
 * history with the room's own figures. The second backs out with a virtual gamepad and checks that
 * no match starts afterwards. Both store the mode in the profile before showing the screen.
 */
#include "game/match/api/game_processor.h"
#include "game/multiplayer/api/networking_room.h"
#include "game/multiplayer/shortcuts.h"
#include "game/support/player_test.h"
#include "game/ui/framework/api/drag_rotation.h"
#include "game/ui/framework/api/lobby_character_preview.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"
#include "platform/input/input_injector.h"
#include "platform/ui/text/label.h"
#include "platform/ui/ui_inspector.h"

namespace game {
namespace {

class PlayersWaitTest : public PlayerTest {
protected:
    /// The numbers that the counter showed, in order, until the match was launched.
    std::vector<int> WatchCounter(int needed) {
        std::vector<int> shown;
        // Unscaled time limits the wait, so a search that never launches still ends after 60
        // seconds and returns what was seen so far.
        const double deadline = Time::PreciseUnscaledNow() + 60;
        while (!Game::CoreHandle().GameProcessor().CurrentGameMode() && Time::PreciseUnscaledNow() < deadline) {
            if (auto count = FindVisibleElement("MatchMakingScreen/Count")) {
                const std::string& text = count->object->Require<Label>().Text();
                if (!text.empty()) {
                    // For "3/6" the part from the slash on is "/6", and stoi below reads the 3 and
                    // stops at the slash. A text without a slash makes substr throw.
                    EXPECT_EQ(text.substr(text.find('/')), fmt::format("/{}", needed));
                    // Only changes are kept: frames showing 2, 2, 3 are recorded as 2, 3.
                    if (const int number = std::stoi(text); shown.empty() || shown.back() != number)
                        shown.push_back(number);
                }
            }
            RunFrame();
        }
        return shown;
    }
};

TEST_F(PlayersWaitTest, AlonePastTheWaitTheRoomFillsWithBotsOneByOneBeforeTheLaunch) {
    LaunchToLobby();
    RunSeconds(1);
    Profile().SelectedGameModeId.Set("free_for_all");
    const double start = Time::PreciseUnscaledNow();
    UI().Show<IMatchMakingScreen>(true);
    const std::vector<int> shown = WatchCounter(6);

    // Must come first: front and back need an element, and size() - 1 below would wrap around on
    // an empty list.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 6) << "the full room shows before the launch";
    EXPECT_GE(shown.front(), 2) << "a crowd's count starts above the lone player";
    EXPECT_TRUE(std::ranges::all_of(shown | std::views::take(shown.size() - 1), [](int n) { return n < 6; }))
        << "only the last bot fills the room";
    ASSERT_TRUE(Net().InRoom());
    // Six is reached as a sum, the room's players plus its additive count, so bots need not be
    // players of the room.
    EXPECT_EQ(Net().CurrentRoom()->PlayerCount() + NetworkingRoom::GetAdditivePlayersCount(Net().CurrentRoom()), 6);
    EXPECT_GT(Time::PreciseUnscaledNow() - start, 1.0) << "it waited for players first";
}

TEST_F(PlayersWaitTest, ThePadsBackCancelsTheSearchAndThePodiumTurnsOnlyOutsideIt) {
    LaunchToLobby();
    RunSeconds(1);
    VirtualGamepad pad;
    Profile().SelectedGameModeId.Set("battle_royale");
    UI().Show<IMatchMakingScreen>(true);
    RunSeconds(0.5);
    ASSERT_TRUE(UI().CharacterLobbyPreview) << "the player waits on the podium";
    // The same object is read before and after the cancel, so the flag is seen to change on one
    // podium.
    const DragRotation& podium = UI().CharacterLobbyPreview->DragRotation();
    EXPECT_FALSE(podium.Interactable);

    pad.Tap(GamepadControl::Action2);
    RunFrames(3);
    EXPECT_TRUE(UI().IsShown<IModeScreen>());
    EXPECT_TRUE(podium.Interactable);
    // Gives a search that survived the cancel time to launch a match before the last check.
    RunSeconds(5);
    EXPECT_FALSE(Game::CoreHandle().GameProcessor().CurrentGameMode());
}

} // namespace
} // namespace game
