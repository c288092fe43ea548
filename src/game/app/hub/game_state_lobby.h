#pragma once

#include "game/app/api/application_state_context.h"
#include "game/core/states/linear_fsm.h"

namespace game {

/// Shows the lobby's first screen as it is made, and runs the pop-ups once it is entered.
class GameStateLobby final : public IGameState, public IGameStateEnter, public IGameStateExit {
public:
    explicit GameStateLobby(LobbyEntry entry);

    void OnEnter() override;
    void OnExit() override;

private:
    void PlanMainMenu(bool playMainMenuMusic);
    void OnProfileChangeStarted();
    void OnProfileChangeCompleted();

    LinearFSM m_inLobbyStates;
};

} // namespace game
