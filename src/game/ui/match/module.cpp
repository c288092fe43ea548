/*
 * Hands the component types of the match screens to a registry, grouped roughly by the screen they
 * serve.
 */
#include "game/ui/match/module.h"

#include "game/ui/match/loading/empty_screen.h"
#include "game/ui/match/loading/scene_loader_screen.h"
#include "game/ui/match/matchmaking/match_making_screen.h"
#include "game/ui/match/mode/mode_screen.h"
#include "game/ui/match/pause/pause_screen.h"
#include "game/ui/match/respawn/respawn_screen.h"
#include "game/ui/match/result/mvp_screen.h"
#include "game/ui/match/result/win_screen.h"
#include "game/ui/match/result/win_screen_panels.h"
#include "game/ui/match/scoreboard/scoreboard_screen.h"
#include "game/ui/match/spectating/spectating_screen.h"
#include "game/ui/match/versus/versus_window.h"

namespace game {

// A new component of these screens has to be added to one of the lists to be registered here. Only
// components belong in them: RoomSearch and PlayersWait, for instance, derive from Tracked and are
// left out.
void RegisterUIMatch(Registry& registry) {
    registry.AddComponents<EmptyScreen, MatchMakingScreen, ModeButton, ModeScreen, PauseScreen, RespawnScreen,
                           SceneLoaderScreen, SpectatingScreen>();
    // The small views and rows used inside a screen are components in their own right, so they are
    // listed beside it.
    registry.AddComponents<StatisticsWinScreenDisplay, WinScreen, WinScreenCharacterDisplay, WinScreenTaskRow>();
    registry.AddComponents<MVPLeaderboardView, MVPPlaceView, MVPScreen>();
    registry.AddComponents<VersusPlayerView, VersusWindow>();
    registry.AddComponents<PlayerScoreDisplay, PlayerScoreTable, ScoreboardDMButton, ScoreboardScreen,
                           TeamScoreboardDisplay>();
}

} // namespace game
