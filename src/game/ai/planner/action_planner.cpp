#include "game/ai/planner/action_planner.h"

namespace game {

void ActionPlanner::Update(float deltaTime) {
    ProblemSolver::Update();
    m_currentAction = FirstActionFromPlan();
    if (m_currentAction)
        m_currentAction->Execute(deltaTime);
}

void ActionPlannerAction::Setup(BotAI& botAI, PropertyStorage& currentState) {
    ProblemSolver::Setup(botAI, currentState);
    UseAsTarget(m_effects);
}

IActionBase& ActionPlannerAction::SetCost(float cost) {
    m_cost = cost;
    return *this;
}

IActionBase& ActionPlannerAction::AddPrecondition(EWorldProperties id, bool value) {
    m_preconditions.Add(id, value);
    return *this;
}

IActionBase& ActionPlannerAction::AddEffect(EWorldProperties id, bool value) {
    m_effects.Add(id, value);
    return *this;
}

bool ActionPlannerAction::IsApplicable(const PropertyStorage& state) const {
    return PreconditionsHold(m_preconditions, state);
}

void ActionPlannerAction::ExitToPlanner(IActionBase* next) {
    ActionPlannerAction* planner = next ? next->AsPlanner() : nullptr;
    if (!planner || planner == this)
        return;
    if (!LatestAction())
        SetLatestAction(FirstActionFromPlan());
    IActionBase* latest = LatestAction();
    if (!latest)
        return;
    planner->Update(Time::Delta());
    latest->OnExitToAction(planner->FirstActionFromPlan());
}

} // namespace game
