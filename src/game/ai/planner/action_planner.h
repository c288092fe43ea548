#pragma once

#include "game/ai/planner/problem_solver.h"

namespace game {

/// A planner that runs its plan's first action every frame.
class ActionPlanner : public ProblemSolver {
public:
    /// Plans anew when due, then runs the first action of the plan.
    virtual void Update(float deltaTime);

    /// The action run in the last update, or null.
    IActionBase* CurrentAction() const { return m_currentAction; }

private:
    IActionBase* m_currentAction = nullptr;
};

/// A planner that is itself an action of another planner. It shares its parent's current state, and its goal is its own
/// effects: the one storage, so that effects declared after its set-up are goals too.
class ActionPlannerAction : public ActionPlanner, public DeclaredAction {
public:
    /// The solver's set-up on the parent's state; then the effects become the goal.
    void Setup(BotAI& botAI, PropertyStorage& currentState) override;
    /// Dropping the plan, whichever action ran last.
    void Reset(IActionBase*) override { ProblemSolver::Reset(); }
    void Reset() override { ProblemSolver::Reset(); }
    void Execute(float deltaTime) override { Update(deltaTime); }
    void OnExitToAction(IActionBase* next) override { OnExitToActionInternal(next); }
    ActionPlannerAction* AsPlanner() override { return this; }

protected:
    virtual void OnExitToActionInternal(IActionBase* next) { ExitToPlanner(next); }
    /// Hands over to a sibling planner: it plans and runs its first action now, then this planner's running action is
    /// told who takes over. Leaving for a concrete action tells this planner's action nothing.
    void ExitToPlanner(IActionBase* next);
};

} // namespace game
