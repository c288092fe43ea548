#include "game/ui/match/module.h"

#include "game/ui/match/loading/empty_screen.h"
#include "game/ui/match/loading/scene_loader_screen.h"
#include "game/ui/match/matchmaking/match_making_screen.h"

namespace game {

void RegisterUIMatch(Registry& registry) {
    registry.AddComponents<EmptyScreen, MatchMakingScreen, SceneLoaderScreen>();
}

} // namespace game
