/*
 * Walks the added states in order as one coroutine: each ready state is entered, run and left, and
 * its children, if it has any, follow before the next state. Execute starts the walk, and Stop
 * ends it, whether called from outside, by a state or at the natural end. The execute flag guards
 * both, refusing a second start and making a repeated Stop do nothing.
 */
#include "game/core/states/linear_fsm.h"

#include "game/app/api/game.h"
#include "game/app/api/loop.h"
#include "platform/base/type_name.h"

namespace game {
namespace {

void CallOnExit(ILinearState* state) {
    if (auto* exited = dynamic_cast<IOnExitState*>(state))
        exited->OnExit();
}

} // namespace

ILinearState& LinearFSM::Add(ILinearState& state) {
    m_states.emplace_back(&state);
    return state;
}

bool LinearFSM::Execute() {
    if (std::exchange(m_isExecute, true)) {
        LogWarning("State machine is already running");
        return false;
    }
    // The run is held until its handle is stored, so that its very first state can already stop it.
    const TaskSource<> go;
    m_processExecute = Game::CoreHandle().Loop().StartCoroutine(RunAll(go.GetTask()));
    go.Complete();
    return true;
}

Sequence LinearFSM::RunAll(Task<> go) {
    co_await go;
    OnStart();
    co_await Walk(m_states, nullptr);
    Stop(true);
}

// The list is taken by value, so the coroutine walks its own copy: clearing or adding states
// during a run does not disturb the loop, and states added then wait for the next run.
Sequence LinearFSM::Walk(std::vector<Ref<ILinearState>> states, Ref<ILinearState> parent) {
    for (const Ref<ILinearState>& state : states) {
        // Asked only when the state's turn comes, so earlier states can still influence the
        // answer. A state that is not ready is skipped together with its children.
        const bool isReady = state->IsReady();
        OnCheckStateReady(*state, isReady);
        if (!isReady)
            continue;
        co_await RunState(state, parent);
        if (auto* continued = dynamic_cast<ISetContinue*>(state.Get()))
            co_await Walk(continued->ChildStates(), state);
    }
}

Sequence LinearFSM::RunState(Ref<ILinearState> state, Ref<ILinearState> parent) {
    m_currentState = state;
    LogTime("Start", *state, parent);
    if (auto* entered = dynamic_cast<IOnEnterState*>(state.Get()))
        entered->OnEnter();
    OnEnterToState(*state);
    co_await state->Run();
    OnExitFromState(*state);
    CallOnExit(state);
    LogTime("End", *state, parent);
}

void LinearFSM::Stop(bool onComplete) {
    if (!std::exchange(m_isExecute, false))
        return;
    m_processExecute.Stop();
    // A state cut off in the middle of its run still gets its OnExit, but OnExitFromState is not
    // raised for it.
    CallOnExit(m_currentState);
    m_currentState = nullptr;
    // Raised last, so that handlers find the machine stopped and without a current state.
    if (onComplete)
        OnComplete();
}

void LinearFSM::Clear(bool onComplete) {
    Stop(onComplete);
    m_states.clear();
}

void LinearFSM::SortStatesByGroupsAndOrders() {
    if (m_isExecute)
        LogError("Cannot be sorted while the states are executing!");
    else
        std::ranges::stable_sort(m_states, {}, [](const Ref<ILinearState>& state) { return state->OrderGroup(); });
}

void LinearFSM::ClampReadyStatesByGroup(OrderGroup orderGroup, int maxCount) {
    if (m_isExecute) {
        LogError("You cannot limit the number of states per group during their execution!");
        return;
    }
    int count = 0;
    std::erase_if(m_states, [&](const Ref<ILinearState>& state) {
        // The count comes last so that only states passing the other tests raise it. With a
        // maximum of 2 and three ready, clampable states in the group, it reaches 3 at the third,
        // and only that one is dropped.
        return state->OrderGroup() == orderGroup && state->AvailableToClamp() && state->IsReady() && ++count > maxCount;
    });
}

bool LinearFSM::IsPastLast(bool (*matches)(const ILinearState*)) const {
    if (!m_isExecute) {
        LogWarning("State machine is not running");
        return false;
    }
    // Only top-level states are searched, so the answer is false while a child that is not itself
    // in the list is running.
    const auto current = std::ranges::find(m_states, CurrentState(), &Ref<ILinearState>::Get);
    // The current state belongs to the second range: with matching states first and second of
    // three, this is false during the second and true during the third. Without a match it is
    // false.
    return current != m_states.end() && std::any_of(m_states.begin(), current, matches) &&
           std::none_of(current, m_states.end(), matches);
}

void LinearFSM::LogTime(std::string_view moment, const ILinearState& state, const ILinearState* parent) const {
    if (m_debugTimes && parent)
        LogInfo("{} child state ({}) from parent ({}); time ({});", moment, TypeName(typeid(state)),
                TypeName(typeid(*parent)), Time::Real());
    else if (m_debugTimes)
        LogInfo("{} state ({}); time ({});", moment, TypeName(typeid(state)), Time::Real());
}

} // namespace game
