#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/ai/planner/action_base.h"

namespace game {

/// One state reached in a search, and how.
struct GraphNode {
    GraphNode* Parent = nullptr;
    /// The sum of the action costs from the start.
    float Cost = 0;
    float Heuristic = 0;
    PropertyStorage State;
    /// The action that led here; none for the start.
    IActionBase* Operator = nullptr;
    int32_t StateHash = 0;

    float TotalCost() const { return Cost + Heuristic; }
    void Initialize(GraphNode* parent, float cost, float heuristic, IActionBase* op);
    void Clear();
};

/// Orders nodes by their totals alone, so that two nodes of equal totals are one to the open set.
struct GraphNodeComparer {
    bool operator()(const GraphNode* a, const GraphNode* b) const { return a->TotalCost() < b->TotalCost(); }
};

/// A goal planner: from the live facts it searches forward over fact sets, A* with a count of unmet goal facts as its
/// heuristic, for the cheapest way to the target, and keeps only the plan's first action. The caller runs that action
/// until the facts it was planned on change.
///
/// Every search works in an arena of nodes: nodes that drop out of the open set stay where they are, as the parent
/// links of later nodes still lead through them, and the whole arena is taken back when the search ends. The arena,
/// the open set and the hash sets keep their room from search to search, so a warm planner allocates nothing.
class ProblemSolver {
public:
    static constexpr int k_prewarmedNodes = 36;

    ProblemSolver();
    virtual ~ProblemSolver();
    ProblemSolver(const ProblemSolver&) = delete;
    ProblemSolver& operator=(const ProblemSolver&) = delete;

    /// Takes the bot and the shared current state, then registers the evaluators and actions. It runs once the planner
    /// is whole, for a constructor cannot reach the registrations of a derived planner.
    virtual void Setup(BotAI& botAI, PropertyStorage& currentState);
    /// Drops the plan. Whether the last search failed, and the latest action, stay.
    virtual void Reset();
    void ResetSolver() { ProblemSolver::Reset(); }

    /// Sets the evaluator up and reads the fact with it from now on; a second one for a fact is refused.
    void AddEvaluator(EWorldProperties id, std::unique_ptr<IEvaluator> evaluator);
    /// Sets the action up and adds it after the others; the action is returned for its declaration.
    IActionBase& AddAction(std::unique_ptr<IActionBase> action);
    void SetTargetState(const PropertyStorage& target) { TargetState().CopyFrom(target); }
    void SetPropertyState(EWorldProperties id, bool value) { m_currentState->SetOrAdd(id, value); }

    /// Plans anew after a sensing turn when the plan no longer fits the world. A search that failed is tried again
    /// on the next turn, since the world that defeated it changes: a bot that finds no plan waits, it does not freeze.
    void Update();
    /// Whether there is a plan and every fact that this planner evaluates still reads as when it was planned.
    bool IsActual() const;
    /// Reads the world, searches and installs the new plan; true when one was found.
    bool Resolve();
    /// The search; the first action of the plan found, or null.
    IActionBase* Solve();

    IActionBase* FirstActionFromPlan() const { return m_firstActionFromPlan; }
    bool Failed() const { return m_failed; }
    bool GoalIsReached() const { return m_goalIsReached; }
    IActionBase* LatestAction() const { return m_latestAction; }
    BotAI& Bot() const { return *m_botAI; }
    const PropertyStorage& CurrentState() const { return *m_currentState; }
    const PropertyStorage& Target() const { return *m_targetState; }
    std::span<const std::unique_ptr<IActionBase>> Actions() const { return m_actions; }

protected:
    virtual void AddEvaluators() = 0;
    virtual void AddActions() = 0;

    PropertyStorage& TargetState() { return *m_targetState; }
    /// Makes another storage the goal; a nested planner's goal is its own effects.
    void UseAsTarget(PropertyStorage& target) { m_targetState = &target; }
    PropertyStorage& SharedState() const { return *m_currentState; }
    void SetLatestAction(IActionBase* action) { m_latestAction = action; }

private:
    float Heuristic(const PropertyStorage& state) const;
    bool IsGoal(const PropertyStorage& state) const;
    GraphNode& NewNode();
    /// Queues the node unless another of the same total is open.
    bool InsertOpen(GraphNode& node);
    void ClearLists();

    BotAI* m_botAI = nullptr;
    IActionBase* m_firstActionFromPlan = nullptr;
    bool m_failed = false;
    bool m_goalIsReached = false;
    IActionBase* m_latestAction = nullptr;
    std::vector<std::unique_ptr<IActionBase>> m_actions;
    std::vector<std::pair<EWorldProperties, std::unique_ptr<IEvaluator>>> m_evaluators;
    std::array<const IEvaluator*, k_worldPropertiesCount> m_evaluatorOf{};
    PropertyStorage* m_currentState = nullptr;
    PropertyStorage m_ownTarget;
    PropertyStorage* m_targetState = &m_ownTarget;

    std::vector<std::unique_ptr<GraphNode>> m_nodes;
    std::size_t m_usedNodes = 0;
    /// Ascending by total, one node per distinct total.
    std::vector<GraphNode*> m_openNodes;
    std::vector<int32_t> m_openNodeHashes;
    std::vector<int32_t> m_closedNodeHashes;
};

} // namespace game
