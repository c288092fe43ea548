/*
 * Plans by searching forward from the facts read now towards a target, and hands back only the
 * first step of the route found. Setup must come first, since registration and search use the bot
 * and shared state it stores. Update asks IsActual whether the plan still fits and otherwise runs
 * Resolve, which clears the shared state, lets Solve refill it and search, and records the
 * outcome. Solve queues nodes by cost plus heuristic and recognises states by hash alone.
 */
#include "game/ai/planner/problem_solver.h"

#include <algorithm>

#include "game/ai/brain/bot_ai.h"
#include "platform/base/type_name.h"

namespace game {

namespace {

bool ContainsHash(const std::vector<int32_t>& hashes, int32_t hash) {
    return std::ranges::find(hashes, hash) != hashes.end();
}

void AddHash(std::vector<int32_t>& hashes, int32_t hash) {
    if (!ContainsHash(hashes, hash))
        hashes.push_back(hash);
}

void RemoveHash(std::vector<int32_t>& hashes, int32_t hash) {
    if (const auto found = std::ranges::find(hashes, hash); found != hashes.end())
        hashes.erase(found);
}

} // namespace

// State must be filled before this runs, since the hash is taken from it here and does not follow
// later changes.
void GraphNode::Initialize(GraphNode* parent, float cost, float heuristic, IActionBase* op) {
    Parent = parent;
    Cost = cost;
    Heuristic = heuristic;
    Operator = op;
    StateHash = State.GetPropertiesHashCode();
}

void GraphNode::Clear() {
    Parent = nullptr;
    Operator = nullptr;
    Cost = 0;
    Heuristic = 0;
    StateHash = 0;
    State.Clear();
}

// Nodes live on the heap one by one, so parent links and open-set pointers stay valid when a
// search outgrows the prewarmed arena.
ProblemSolver::ProblemSolver() {
    m_nodes.reserve(k_prewarmedNodes);
    for (int i = 0; i < k_prewarmedNodes; ++i)
        m_nodes.push_back(std::make_unique<GraphNode>());
    m_openNodes.reserve(k_prewarmedNodes);
    m_openNodeHashes.reserve(k_prewarmedNodes);
    m_closedNodeHashes.reserve(k_prewarmedNodes);
}

ProblemSolver::~ProblemSolver() = default;

void ProblemSolver::Setup(BotAI& botAI, PropertyStorage& currentState) {
    m_botAI = &botAI;
    m_currentState = &currentState;
    AddEvaluators();
    AddActions();
}

void ProblemSolver::Reset() {
    if (m_firstActionFromPlan)
        m_firstActionFromPlan->Reset(m_latestAction);
    m_firstActionFromPlan = nullptr;
}

void ProblemSolver::AddEvaluator(EWorldProperties id, std::unique_ptr<IEvaluator> evaluator) {
    const auto index = static_cast<std::size_t>(id);
    if (index >= m_evaluatorOf.size() || m_evaluatorOf[index]) {
        LogError("ProblemSolver::AddEvaluator:: already added evaluator -> id[{}]", EnumName(id));
        return;
    }
    evaluator->Setup(*m_botAI);
    m_evaluatorOf[index] = evaluator.get();
    m_evaluators.emplace_back(id, std::move(evaluator));
}

IActionBase& ProblemSolver::AddAction(std::unique_ptr<IActionBase> action) {
    action->Setup(*m_botAI, *m_currentState);
    m_actions.push_back(std::move(action));
    return *m_actions.back();
}

void ProblemSolver::Update() {
    if (m_botAI->PlannersUpdatePending() && !IsActual())
        Resolve();
}

// Without a plan this is false, so a failed search or a reached goal leads to a new search on the
// next pending update. Facts without an evaluator here are skipped, as SetPropertyState can add
// such facts.
bool ProblemSolver::IsActual() const {
    if (!m_firstActionFromPlan)
        return false;
    for (const Property& fact : m_currentState->Properties())
        if (const IEvaluator* evaluator = m_evaluatorOf[static_cast<std::size_t>(fact.Id)])
            if (evaluator->Evaluate() != fact.Value)
                return false;
    return true;
}

bool ProblemSolver::Resolve() {
    m_currentState->Clear();
    IActionBase* first = Solve();
    m_firstActionFromPlan = first;
    if (first) {
        // On the first plan the new action stands in for the missing previous one, so it is told
        // of an exit to itself.
        if (!m_latestAction)
            m_latestAction = first;
        m_latestAction->OnExitToAction(first);
    }
    m_latestAction = m_firstActionFromPlan;
    // Solve returns null both for a reached goal and for no route; this flag tells them apart and
    // skips the warning.
    if (m_goalIsReached)
        return false;
    m_failed = m_firstActionFromPlan == nullptr;
    if (!m_failed)
        return true;
    LogWarning("ProblemSolver[{}]::Resolve():: not solved\n{}", TypeName(typeid(*this)), m_currentState->ToString());
    return false;
}

float ProblemSolver::Heuristic(const PropertyStorage& state) const {
    // Only whether each goal fact is there and true counts, not the value that the goal asks for.
    int missing = 0;
    // Contains is asked first because Get logs an error for an absent fact. Goal facts of which
    // one is true, one false and one absent give 2.
    for (const Property& goal : m_targetState->Properties())
        if (!state.Contains(goal.Id) || !state.Get(goal.Id)->Value)
            ++missing;
    return static_cast<float>(missing);
}

bool ProblemSolver::IsGoal(const PropertyStorage& state) const {
    return m_targetState->IsEqual(state);
}

GraphNode& ProblemSolver::NewNode() {
    if (m_usedNodes == m_nodes.size())
        m_nodes.push_back(std::make_unique<GraphNode>());
    return *m_nodes[m_usedNodes++];
}

bool ProblemSolver::InsertOpen(GraphNode& node) {
    // The queue is ascending, so lower_bound finds the first total not below the new one. With 2
    // and 5 queued, a 3 goes between them and another 5 is refused.
    const auto place = std::ranges::lower_bound(m_openNodes, &node, GraphNodeComparer{});
    if (place != m_openNodes.end() && (*place)->TotalCost() == node.TotalCost())
        return false;
    m_openNodes.insert(place, &node);
    return true;
}

void ProblemSolver::ClearLists() {
    for (std::size_t i = 0; i < m_usedNodes; ++i)
        m_nodes[i]->Clear();
    m_usedNodes = 0;
    m_openNodes.clear();
    m_openNodeHashes.clear();
    m_closedNodeHashes.clear();
}

IActionBase* ProblemSolver::Solve() {
    for (const std::unique_ptr<IActionBase>& action : m_actions)
        action->Reset(m_latestAction);
    for (const auto& [id, evaluator] : m_evaluators)
        m_currentState->SetOrAdd(id, evaluator->Evaluate());

    m_goalIsReached = false;
    if (IsGoal(*m_currentState)) {
        m_goalIsReached = true;
        LogWarning("ProblemSolver[{}]::Resolve():: goal is already reached", TypeName(typeid(*this)));
        return nullptr;
    }

    GraphNode& start = NewNode();
    start.State.CopyFrom(*m_currentState);
    start.Initialize(nullptr, 0, Heuristic(start.State), nullptr);
    InsertOpen(start);
    AddHash(m_openNodeHashes, start.StateHash);

    while (!m_openNodes.empty()) {
        GraphNode& node = *m_openNodes.front();
        m_openNodes.erase(m_openNodes.begin());
        RemoveHash(m_openNodeHashes, node.StateHash);
        AddHash(m_closedNodeHashes, node.StateHash);

        // Tested when a node is taken out, not when it is made, so a queued route with a lower
        // total is expanded first.
        if (IsGoal(node.State)) {
            IActionBase* first = nullptr;
            // Walking back from the goal overwrites the result until the start, which has no
            // operator. For a route of A then B, the walk meets B, then A, and A is returned. It
            // must precede ClearLists, which cuts the parent links.
            for (const GraphNode* step = &node; step; step = step->Parent)
                if (step->Operator)
                    first = step->Operator;
            ClearLists();
            return first;
        }

        for (const std::unique_ptr<IActionBase>& action : m_actions) {
            if (!action->IsApplicable(node.State))
                continue;
            GraphNode& next = NewNode();
            next.State.CopyFrom(node.State);
            action->Apply(next.State);
            next.Initialize(&node, node.Cost + action->Cost(), Heuristic(next.State), action.get());
            const int32_t code = next.StateHash;

            if (ContainsHash(m_closedNodeHashes, code)) {
                // This node was the last one handed out, so lowering the count by one gives back
                // exactly this node.
                next.Clear();
                --m_usedNodes;
                continue;
            }
            if (ContainsHash(m_openNodeHashes, code)) {
                const auto same =
                    std::ranges::find_if(m_openNodes, [&](const GraphNode* open) { return open->StateHash == code; });
                // A hash can be listed with no node queued, because it is added below even when
                // InsertOpen refuses the node. Such a state falls through and gets another try.
                if (same != m_openNodes.end()) {
                    // A cheaper way to an open state takes its place; the node it replaces drops out.
                    if (next.TotalCost() < (*same)->TotalCost()) {
                        m_openNodes.erase(same);
                        InsertOpen(next);
                    }
                    continue;
                }
            }
            InsertOpen(next);
            AddHash(m_openNodeHashes, code);
        }
    }

    ClearLists();
    m_failed = true;
    return nullptr;
}

} // namespace game
