#pragma once

#include "game/ai/planner/action_planner.h"

namespace game {

/// On the drop platform: walks about it until the jump, then flies down to the bot's landing point.
class SkydivingActionPlanner final : public ActionPlannerAction {
private:
    void AddEvaluators() override;
    void AddActions() override;
};

/// Everything after the landing: travel when nothing calls, else gather what is seen, fight, see to danger, demolish
/// pieces in the way and move about while a kit is due.
class DefaultActionPlanner final : public ActionPlannerAction {
private:
    void AddEvaluators() override;
    void AddActions() override;
};

/// With no enemy, danger or piece in the way: patrol and rest, gather what is seen, wait by an opened box, and go
/// and see where an enemy was last seen.
class TravelingActionPlanner final : public ActionPlannerAction {
private:
    void AddEvaluators() override;
    void AddActions() override;
};

/// Goes to see where a danger was heard or a hit came from.
class DangerActionPlanner final : public ActionPlannerAction {
public:
    DangerActionPlanner() { SetCost(2); }

private:
    void AddEvaluators() override;
    void AddActions() override;
};

/// Gathers a seen item, else opens a seen box, else goes to a heard box. It judges what is worth gathering freely
/// while travelling, and more strictly when something else calls.
class GatherItemActionPlanner final : public ActionPlannerAction {
public:
    explicit GatherItemActionPlanner(bool freeTravelingState) : m_freeTravelingState(freeTravelingState) {}
    bool FreeTravelingState() const { return m_freeTravelingState; }

private:
    void AddEvaluators() override;
    void AddActions() override;

    bool m_freeTravelingState;
};

/// A fight on its own: a firearm, or melee at any or at the nearest enemy. No tree holds it today.
class CombatActionPlanner final : public ActionPlannerAction {
private:
    void AddEvaluators() override;
    void AddActions() override;
};

/// A melee fight's facts, with no actions of its own. No tree holds it today.
class CombatMeleeActionPlanner final : public ActionPlannerAction {
public:
    explicit CombatMeleeActionPlanner(bool nearestCombat);
    bool NearestCombat() const { return m_nearestCombat; }

private:
    void AddEvaluators() override;
    void AddActions() override {}

    bool m_nearestCombat;
};

/// Room for the use of items as a planner of its own; it has no facts or actions yet, and no tree holds it.
class UseItemsActionPlanner final : public ActionPlannerAction {
private:
    void AddEvaluators() override {}
    void AddActions() override {}
};

/// Room for a warned state as a planner of its own; it has no facts or actions yet, and no tree holds it.
class WarningActionPlanner final : public ActionPlannerAction {
private:
    void AddEvaluators() override {}
    void AddActions() override {}
};

} // namespace game
