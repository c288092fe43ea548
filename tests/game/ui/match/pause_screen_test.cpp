/*
 * Plays a mode, opens the pause screen and resumes, reading after each step the mark that the
 * network player carries for an open menu.
 */
#include "game/match/match_flow.h"
#include "game/multiplayer/api/networking_player.h"
#include "game/multiplayer/shortcuts.h"
#include "game/ui/match/pause/pause_screen.h"

namespace game {
namespace {

class Pause : public MatchFlow {
protected:
    static bool IsMarked() { return NetworkingPlayer::GetPlayerIsOpenPauseScreen(Net().LocalPlayer()); }
    static PauseScreen& Screen() { return dynamic_cast<PauseScreen&>(UI().ComponentOf<IPauseScreen>()); }
};

TEST_F(Pause, InAModeWhereBotsTakeOverTheOthersKnowThePlayerIsInTheMenuUntilResume) {
    // Practice expects no mark even while paused, so the mark is shown to depend on the mode.
    for (const auto& [mode, marks] : {std::pair{"battle_royale", true}, std::pair{"practice", false}}) {
        Play(mode);
        UI().Show<IPauseScreen>(true);
        RunFrames(2);
        EXPECT_EQ(IsMarked(), marks) << mode;
        Screen().OnBtnResume();
        RunFrames(2);
        EXPECT_TRUE(UI().IsActiveScreen<IHUDScreen>()) << mode;
        EXPECT_FALSE(IsMarked()) << mode;
        // The match is left and finished here because the next pass plays another mode.
        Runner().TryForceExitFromCurrentGame(true, false);
        Finish();
    }
}

} // namespace
} // namespace game
