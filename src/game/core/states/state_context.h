#pragma once

#include "game/core/prelude.h"

namespace game {

class StateContext;

/// A state takes part in the hooks by also implementing the three interfaces below.
class IGameState : public Tracked {
public:
    StateContext* Context() const { return m_context; }
    void SetContext(StateContext* context) { m_context = context; }

private:
    StateContext* m_context = nullptr;
};

struct IGameStateEnter {
    virtual ~IGameStateEnter() = default;
    virtual void OnEnter() = 0;
};

struct IGameStateExit {
    virtual ~IGameStateExit() = default;
    virtual void OnExit() = 0;
};

struct IGameStateUpdate {
    virtual ~IGameStateUpdate() = default;
    virtual void OnUpdate() = 0;
};

struct IStateContext {
    virtual ~IStateContext() = default;
    virtual void TransitionTo(std::shared_ptr<IGameState> state) = 0;
};

/// Holds one current state. A transition runs to its end inside the call, also from within a hook.
class StateContext : public IStateContext, public Tracked {
public:
    /// From (null at first) and to.
    Event<IGameState*, IGameState*> StateChangedEvent;

    void TransitionTo(std::shared_ptr<IGameState> state) override;

    IGameState* CurrentState() const { return m_currentState.get(); }
    template <typename T>
    T* Current() const {
        return dynamic_cast<T*>(CurrentState());
    }
    template <typename T>
    bool IsCurrent() const {
        return Current<T>() != nullptr;
    }

private:
    std::shared_ptr<IGameState> m_currentState;
};

} // namespace game
