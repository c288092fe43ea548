#pragma once

#include "game/core/states/state_context.h"

namespace game {

/// How the lobby is entered.
struct LobbyEntry {
    bool playMainMenuMusic = false;
    bool gotoGameModesScreen = false;
    bool gotoMatchmakingScreen = false;
};

/// Being current is all that it does.
class GameStateGameplay final : public IGameState {};

/// The game is either in the lobby or in a match.
class ApplicationStateContext final : public StateContext {
public:
    void TransitionToLobby(LobbyEntry entry = {});
    void TransitionToGameplay() { TransitionTo(std::make_shared<GameStateGameplay>()); }
};

} // namespace game
