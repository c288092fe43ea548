/*
 * Runs the first action of the current plan on each update, and lets one nested planner hand over
 * to another.
 */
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
    UseAsTarget(DeclaredEffects());
}

void ActionPlannerAction::ExitToPlanner(IActionBase* next) {
    ActionPlannerAction* planner = next ? next->AsPlanner() : nullptr;
    if (!planner || planner == this)
        return;
    // With no latest action recorded, the plan's first one stands in; if that is missing too, the
    // sibling is not updated here.
    if (!LatestAction())
        SetLatestAction(FirstActionFromPlan());
    IActionBase* latest = LatestAction();
    if (!latest)
        return;
    planner->Update(Time::Delta());
    latest->OnExitToAction(planner->FirstActionFromPlan());
}

} // namespace game
