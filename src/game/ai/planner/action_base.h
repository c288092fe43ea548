#pragma once

#include "game/ai/planner/world_state.h"

namespace game {

/// What the search needs of an action: when it applies, what it changes and what it costs.
class IWorldOperator {
public:
    virtual ~IWorldOperator() = default;
    virtual const PropertyStorage& Preconditions() const = 0;
    virtual const PropertyStorage& Effects() const = 0;
    virtual float Cost() const = 0;
    /// Writes the effects into the state.
    virtual void Apply(PropertyStorage& state) const = 0;
    virtual bool IsApplicable(const PropertyStorage& state) const = 0;
};

class ActionPlannerAction;

/// An action a planner can choose and run: a concrete one, or a nested planner.
class IActionBase : public IWorldOperator {
public:
    virtual void Setup(BotAI& botAI, PropertyStorage& currentState) = 0;
    /// A new search has begun; `latest` is the action that was running before it.
    virtual void Reset(IActionBase* latest) = 0;
    /// Control passes from this action to `next`, which may be none.
    virtual void OnExitToAction(IActionBase* next) = 0;
    virtual void Execute(float deltaTime) = 0;
    virtual IActionBase& SetCost(float cost) = 0;
    virtual IActionBase& AddPrecondition(EWorldProperties id, bool value) = 0;
    virtual IActionBase& AddEffect(EWorldProperties id, bool value) = 0;
    /// This action as a nested planner, or null.
    virtual ActionPlannerAction* AsPlanner() { return nullptr; }
};

/// An action whose work starts only a while after it does.
class IActionInertia {
public:
    virtual ~IActionInertia() = default;
    virtual void SetInertiaTime(float seconds) = 0;
};

/// What an action declares to the search, concrete or a nested planner alike: its preconditions, its effects and its
/// cost, which the tree sets once.
class DeclaredAction : public IActionBase {
public:
    IActionBase& SetCost(float cost) override;
    IActionBase& AddPrecondition(EWorldProperties id, bool value) override;
    IActionBase& AddEffect(EWorldProperties id, bool value) override;
    const PropertyStorage& Preconditions() const override { return m_preconditions; }
    const PropertyStorage& Effects() const override { return m_effects; }
    void Apply(PropertyStorage& state) const override { state.Apply(m_effects); }
    bool IsApplicable(const PropertyStorage& state) const override;
    float Cost() const override { return m_cost; }

protected:
    /// The storage itself, which a nested planner takes as its goal.
    PropertyStorage& DeclaredEffects() { return m_effects; }

private:
    PropertyStorage m_preconditions;
    PropertyStorage m_effects;
    float m_cost = 1;
};

/// The base of concrete actions: they write `ExecuteInternal`, their work of a frame, and `OnExitToActionInternal`,
/// their clean-up when another action takes over, and may extend `Setup` and `InitInternal`, their start.
class ActionBase : public DeclaredAction, public IActionInertia {
public:
    void Execute(float deltaTime) override;
    void SetInertiaTime(float seconds) override { m_inertiaTime = seconds; }
    void Setup(BotAI& botAI, PropertyStorage& currentState) override;
    void OnExitToAction(IActionBase* next) override;
    void Reset(IActionBase* latest) override;

    /// Whether the delay before the work is over: at once without one, never with a negative one.
    bool ItertiaTimeElapsed() const;
    bool IsStarted() const { return m_started; }

protected:
    virtual void InitInternal() {}
    virtual void ExecuteInternal(float deltaTime) = 0;
    virtual void OnExitToActionInternal(IActionBase* next) = 0;

    BotAI& Bot() const { return *m_botAI; }
    PropertyStorage& CurrentState() const { return *m_currentState; }

    /// Unscaled seconds at the first run since the last reset.
    float m_startTime = 0;
    float m_inertiaTime = 0;

private:
    BotAI* m_botAI = nullptr;
    PropertyStorage* m_currentState = nullptr;
    bool m_started = false;
};

/// Whether every precondition holds in the state with the same value; a missing fact fails it.
bool PreconditionsHold(const PropertyStorage& preconditions, const PropertyStorage& state);

} // namespace game
