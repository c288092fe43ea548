#pragma once

#include "game/core/states/linear_state.h"

namespace game {

/// Runs its ready states one after another, as one sequence on the main loop.
class LinearFSM final : public Tracked {
public:
    Event<> OnStart;
    Event<> OnComplete;
    Event<ILinearState&> OnEnterToState;
    Event<ILinearState&> OnExitFromState;
    Event<ILinearState&, bool> OnCheckStateReady;

    explicit LinearFSM(bool debugTimes = false) : m_debugTimes(debugTimes) {}

    /// Adds a state that something else owns, such as a component.
    ILinearState& Add(ILinearState& state);

    /// Makes a state that lives as long as the machine.
    template <std::derived_from<ILinearState> T, typename... Args>
    T& Add(Args&&... arguments) {
        return static_cast<T&>(Add(*m_ownedStates.emplace_back(std::make_unique<T>(std::forward<Args>(arguments)...))));
    }

    /// False while it runs already.
    bool Execute();
    /// A state may call these two from within its own run.
    void Stop(bool onComplete);
    void Clear(bool onComplete);

    void SortStatesByGroupsAndOrders();
    /// Drops those ready, clampable states of a group that come after the first `maxCount`.
    void ClampReadyStatesByGroup(OrderGroup orderGroup, int maxCount);

    bool IsExecute() const { return m_isExecute; }
    int CountStates() const { return static_cast<int>(m_states.size()); }
    ILinearState* CurrentState() const { return m_currentState; }

    /// Whether the run has gone beyond the last state that is a `T`.
    template <typename T>
    bool IsAllPassed() const {
        return IsPastLast([](const ILinearState* state) { return dynamic_cast<const T*>(state) != nullptr; });
    }

private:
    Sequence RunAll(Task<> go);
    Sequence Walk(std::vector<Ref<ILinearState>> states, Ref<ILinearState> parent);
    Sequence RunState(Ref<ILinearState> state, Ref<ILinearState> parent);
    bool IsPastLast(bool (*matches)(const ILinearState*)) const;
    void LogTime(std::string_view moment, const ILinearState& state, const ILinearState* parent) const;

    std::vector<std::unique_ptr<ILinearState>> m_ownedStates;
    std::vector<Ref<ILinearState>> m_states;
    Ref<ILinearState> m_currentState;
    SequenceHandle m_processExecute;
    bool m_isExecute = false;
    bool m_debugTimes;
};

using ILinearFSM = LinearFSM;

} // namespace game
