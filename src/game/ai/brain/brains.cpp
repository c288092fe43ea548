/*
 * Fills in two planners: the constructors set the goal, AddEvaluators ties world properties to
 * evaluators, and AddActions offers steps that link up through preconditions and effects. In both
 * brains the goal property has a constant evaluator that contradicts the goal, so an action's
 * effect on it counts within a plan only.
 */
#include "game/ai/brain/brains.h"

#include "game/ai/planner/evaluators.h"
#include "game/pending/api/bot_actions.h"

namespace game {

namespace {

// The idle action shares its name with the fact that it clears.
using IdleAction = IH_WaitAction;

} // namespace

BrainAI::BrainAI() {
    using enum EWorldProperties;
    TargetState().Add(ExistenceComplete, true);
}

void BrainAI::AddEvaluators() {
    using enum EWorldProperties;
    AddEvaluator(ExistenceComplete, std::make_unique<EvaluatorConst>(false));
    AddEvaluator(SkydiveCompletedStage, std::make_unique<EvaluatorSkydiveCompletedStage>());
}

void BrainAI::AddActions() {
    using enum EWorldProperties;
    // While SkydiveCompletedStage is false the goal takes two steps, this one and then the default
    // action; once it is true, the default action alone is enough.
    AddAction(std::make_unique<SkydivingActionPlanner>())
        .AddPrecondition(SkydiveCompletedStage, false)
        .AddEffect(SkydiveCompletedStage, true);
    AddAction(std::make_unique<DefaultActionPlanner>())
        .AddPrecondition(SkydiveCompletedStage, true)
        .AddEffect(ExistenceComplete, true);
}

ItemHandlingBrain::ItemHandlingBrain() {
    using enum EWorldProperties;
    TargetState().Add(IH_WaitAction, false);
}

void ItemHandlingBrain::AddEvaluators() {
    using enum EWorldProperties;
    AddEvaluator(IH_WaitAction, std::make_unique<EvaluatorConst>(true));
    AddEvaluator(IH_ActiveProcessKit, std::make_unique<Evaluator_IH_ActiveProcessKit>());
    AddEvaluator(IH_NeedUseArmorKit, std::make_unique<Evaluator_IH_NeedUseArmorKit>());
    AddEvaluator(IH_NeedUseMedKit, std::make_unique<Evaluator_IH_NeedUseMedKit>());
    AddEvaluator(IH_NeedSwitchWeapon, std::make_unique<Evaluator_IH_NeedSwitchWeapon>());
}

void ItemHandlingBrain::AddActions() {
    using enum EWorldProperties;
    // Only this action yields the goal, so a plan has to end here with the other four properties
    // false. With a med kit and a weapon switch both needed, the switch requires the kit need to
    // be gone, which gives kit, switch, idle.
    AddAction(std::make_unique<IdleAction>())
        .AddPrecondition(IH_WaitAction, true)
        .AddPrecondition(IH_NeedUseMedKit, false)
        .AddPrecondition(IH_NeedUseArmorKit, false)
        .AddPrecondition(IH_ActiveProcessKit, false)
        .AddPrecondition(IH_NeedSwitchWeapon, false)
        .AddEffect(IH_WaitAction, false);
    AddAction(std::make_unique<IH_ApplyKit>(EEntityCategory::MedKit))
        .AddPrecondition(IH_ActiveProcessKit, false)
        .AddPrecondition(IH_NeedUseMedKit, true)
        .AddEffect(IH_NeedUseMedKit, false);
    AddAction(std::make_unique<IH_ApplyKit>(EEntityCategory::ArmorKit))
        .AddPrecondition(IH_ActiveProcessKit, false)
        .AddPrecondition(IH_NeedUseArmorKit, true)
        .AddEffect(IH_NeedUseArmorKit, false);
    AddAction(std::make_unique<IH_SwitchWeapon>())
        .AddPrecondition(IH_NeedSwitchWeapon, true)
        .AddPrecondition(IH_NeedUseMedKit, false)
        .AddPrecondition(IH_NeedUseArmorKit, false)
        .AddPrecondition(IH_ActiveProcessKit, false)
        .AddEffect(IH_NeedSwitchWeapon, false);
    // Both kit actions and the switch require IH_ActiveProcessKit to be false, and only this
    // second idle action clears it, so with a kit in use a plan must begin by waiting.
    AddAction(std::make_unique<IdleAction>())
        .AddPrecondition(IH_ActiveProcessKit, true)
        .AddEffect(IH_ActiveProcessKit, false);
}

} // namespace game
