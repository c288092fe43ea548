#pragma once

#include "game/data/api/character_data.h"
#include "game/data/api/game_action_data.h"
#include "game/data/match/running_mode.h"

namespace game {

/// Only what the player does in a real match earns experience and advances tasks.
inline bool CountsForProgress(const GameActionData& action) {
    const IGameMode* mode = TryGetRunningMode();
    return mode && !mode->IsTraining() && (!action.characterOwnerEvent || action.characterOwnerEvent->isLocalUser);
}

/// Each template that matches counts.
inline int CountMatches(const std::vector<const GameActionUniversalDataConfig*>& templates,
                        const GameActionData& action) {
    return static_cast<int>(std::ranges::count_if(templates, [&](const GameActionUniversalDataConfig* wanted) {
        return wanted->IsEqualUniversalActionData(action);
    }));
}

} // namespace game
