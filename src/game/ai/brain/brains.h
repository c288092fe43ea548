#pragma once

#include "game/ai/planner/action_planner.h"

namespace game {

/// A planner at the top of a bot's mind, with a current state of its own that everything below it shares.
class TopActionPlanner : public ActionPlanner {
public:
    void Setup(BotAI& botAI) { ProblemSolver::Setup(botAI, m_state); }

private:
    using ProblemSolver::Setup;

    PropertyStorage m_state;
};

/// Decides what the bot does: the skydive until it has landed, and from then on everything else. Its goal is never
/// reached, so it always has a plan.
class BrainAI final : public TopActionPlanner {
public:
    BrainAI();

private:
    void AddEvaluators() override;
    void AddActions() override;
};

/// Decides, beside the main brain, when to use a kit and when to change weapons: wait while a kit is in use, else a
/// med kit when needed, else an armour kit, else a weapon switch, else nothing.
class ItemHandlingBrain final : public TopActionPlanner {
public:
    ItemHandlingBrain();

private:
    void AddEvaluators() override;
    void AddActions() override;
};

} // namespace game
