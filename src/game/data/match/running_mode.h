#pragma once

#include "game/app/api/game.h"
#include "game/match/api/game_mode.h"
#include "game/match/api/game_processor.h"

namespace game {

/// Null between matches, and before the match runner exists.
inline IGameMode* TryGetRunningMode() {
    const GameCoreHandle& hub = Game::CoreHandle();
    return hub.Has<IGameProcessor>() ? hub.GameProcessor().CurrentGameMode() : nullptr;
}

} // namespace game
