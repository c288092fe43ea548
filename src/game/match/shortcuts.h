#pragma once

// Short ways to what all of a match's code needs.

#include "game/data/api/gameplay_data.h"
#include "game/match/api/game_mode.h"
#include "game/match/api/game_processor.h"
#include "game/multiplayer/shortcuts.h"

namespace game {

inline IGameProcessor& Runner() {
    return Game::CoreHandle().GameProcessor();
}

inline GameplayData& Gameplay() {
    return Game::CoreHandle().GameplayData();
}

/// Null between matches, and in a level that is loaded without the game around it.
inline IGameMode* RunningMode() {
    const GameCoreHandle* hub = Game::FindCoreHandle();
    const IGameProcessor* runner = hub ? hub->Find<IGameProcessor>() : nullptr;
    return runner ? runner->CurrentGameMode() : nullptr;
}

} // namespace game
