/*
 * Runs a concrete action and stores what it declares to the search. The first Execute notes the
 * time and calls InitInternal; ExecuteInternal then runs on each call once the delay is over.
 * Setup must come before any work that uses the bot or the state.
 */
#include "game/ai/planner/action_base.h"

namespace game {

bool PreconditionsHold(const PropertyStorage& preconditions, const PropertyStorage& state) {
    return preconditions.IsEqual(state);
}

void ActionBase::Execute(float deltaTime) {
    if (!m_started) {
        m_started = true;
        m_startTime = Time::UnscaledNow();
        InitInternal();
    }
    // Tested after InitInternal, which may set the delay: 0.5 set at time 10 holds the work back
    // until 10.5.
    if (!ItertiaTimeElapsed())
        return;
    ExecuteInternal(deltaTime);
}

bool ActionBase::ItertiaTimeElapsed() const {
    if (m_inertiaTime == 0)
        return true;
    if (m_inertiaTime < 0)
        return false;
    return Time::UnscaledNow() >= m_startTime + m_inertiaTime;
}

IActionBase& DeclaredAction::SetCost(float cost) {
    m_cost = cost;
    return *this;
}

IActionBase& DeclaredAction::AddPrecondition(EWorldProperties id, bool value) {
    m_preconditions.Add(id, value);
    return *this;
}

IActionBase& DeclaredAction::AddEffect(EWorldProperties id, bool value) {
    m_effects.Add(id, value);
    return *this;
}

bool DeclaredAction::IsApplicable(const PropertyStorage& state) const {
    return PreconditionsHold(m_preconditions, state);
}

void ActionBase::Setup(BotAI& botAI, PropertyStorage& currentState) {
    m_botAI = &botAI;
    m_currentState = &currentState;
}

void ActionBase::OnExitToAction(IActionBase* next) {
    if (next != this)
        OnExitToActionInternal(next);
}

void ActionBase::Reset(IActionBase* latest) {
    // The action that was running keeps its start and delay, so being chosen again does not
    // restart it.
    if (!latest || latest == this)
        return;
    m_started = false;
    m_startTime = 0;
    m_inertiaTime = 0;
}

} // namespace game
