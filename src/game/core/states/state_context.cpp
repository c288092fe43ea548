#include "game/core/states/state_context.h"

#include "game/app/api/game.h"
#include "game/app/api/loop.h"

namespace game {
namespace {

/// A state may cause the very transition that drops it, so it is kept until nothing of it can be running.
Sequence KeepUntilNextFrame([[maybe_unused]] std::shared_ptr<IGameState> state) {
    co_await NextFrame();
}

} // namespace

void StateContext::TransitionTo(std::shared_ptr<IGameState> state) {
    if (!state)
        throw std::invalid_argument("State cannot be null");
    state->SetContext(this);

    IGameState* from = CurrentState();
    StartSequence(*this, KeepUntilNextFrame(m_currentState));
    if (auto* updated = dynamic_cast<IGameStateUpdate*>(from))
        Game::CoreHandle().Loop().UpdateEvent.Remove(updated, &IGameStateUpdate::OnUpdate);
    if (auto* exited = dynamic_cast<IGameStateExit*>(from))
        exited->OnExit();

    m_currentState = state;
    StateChangedEvent(from, state.get());
    if (auto* updated = dynamic_cast<IGameStateUpdate*>(state.get()))
        Game::CoreHandle().Loop().UpdateEvent.Add(updated, &IGameStateUpdate::OnUpdate);
    if (auto* entered = dynamic_cast<IGameStateEnter*>(state.get()))
        entered->OnEnter();
}

} // namespace game
