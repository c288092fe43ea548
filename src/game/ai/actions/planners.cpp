/*
 * Sets up the bot's planners by tying world properties to evaluators and giving each action its
 * preconditions and effects. Evaluators report the real state, while effects only promise a state
 * for planning, so an action whose promise doesn't come true can be needed again. Planners are
 * themselves actions: DefaultActionPlanner contains the travel, danger and gathering planners, and
 * the travel planner contains a gathering planner of its own. Priorities come from preconditions
 * that demand another matter be settled first, and from costs. A property used in a precondition
 * should also have an evaluator in the same planner.
 */
#include "game/ai/actions/planners.h"

#include "game/ai/actions/combat_actions.h"
#include "game/ai/actions/loot_actions.h"
#include "game/ai/actions/travel_actions.h"
#include "game/ai/planner/evaluators.h"

namespace game {

namespace {

using enum EWorldProperties;
using Inspect = MoveAndInspectLocationAction::InspectMotivationType;
using ItemType = GatherItemAction::TargetItemType;

// Returns the interface pointer, so one expression can build any evaluator with its constructor
// arguments, as in Make<EvaluatorConst>(false).
template <typename T, typename... Args>
std::unique_ptr<IEvaluator> Make(Args&&... arguments) {
    return std::make_unique<T>(std::forward<Args>(arguments)...);
}

// Does the same for actions, nested planners included, since they are added in the same way.
template <typename T, typename... Args>
std::unique_ptr<IActionBase> New(Args&&... arguments) {
    return std::make_unique<T>(std::forward<Args>(arguments)...);
}

} // namespace

void SkydivingActionPlanner::AddEvaluators() {
    AddEvaluator(SkydiveWaitStage, Make<EvaluatorSkydiveWaitStage>());
    AddEvaluator(SkydiveActiveStage, Make<EvaluatorSkydiveActiveStage>());
    AddEvaluator(SkydiveCompletedStage, Make<EvaluatorSkydiveCompletedStage>());
}

// The two actions form a chain: patrolling promises the end of the wait stage, which is what
// flying requires, and flying promises the completed stage.
void SkydivingActionPlanner::AddActions() {
    AddAction(New<SkydivePlarformPatrolAction>())
        .AddPrecondition(SkydiveWaitStage, true)
        .AddEffect(SkydiveWaitStage, false);
    AddAction(New<SkydiveFlyAction>()).AddPrecondition(SkydiveWaitStage, false).AddEffect(SkydiveCompletedStage, true);
}

void DefaultActionPlanner::AddEvaluators() {
    // This is false at every evaluation, so the promise that travelling completes it is not
    // fulfilled in the real state and travelling stays available.
    AddEvaluator(ExistenceComplete, Make<EvaluatorConst>(false));
    AddEvaluator(HasEnemy, Make<EvaluatorHasEnemy>());
    AddEvaluator(HasNearestEnemy, Make<EvaluatorHasNearestEnemy>(false));
    AddEvaluator(IH_CurrentWeaponIsFirearm, Make<Evaluator_IH_CurrentWeaponIsFirearm>());
    AddEvaluator(IH_CurrentWeaponIsMelee, Make<Evaluator_IH_CurrentWeaponIsMelee>());
    // The flag matches the one given to the gathering planner below, so both ask the same question
    // about items. The travel planner uses true in both places.
    AddEvaluator(DetectedItemToGather, Make<EvaluatorDetectedItemToGather>(false));
    AddEvaluator(CaseAfterOpenLootBoxWaiting, Make<EvaluatorCaseAfterOpenLootBoxWaiting>());
    AddEvaluator(Danger, Make<EvaluatorDanger>());
    AddEvaluator(HasDetectedBuildingModule, Make<EvaluatorHasBuildingModule>());
    AddEvaluator(IH_ExistsFirearmWeaponInInventory, Make<Evaluator_IH_ExistsFirearmWeaponInInventory>());
    AddEvaluator(IH_ActiveProcessKit, Make<Evaluator_IH_ActiveProcessKit>());
    AddEvaluator(IH_CaseStartedDelayBeforeUseKit, Make<Evaluator_IH_CaseStartedDelayBeforeUseKit>());
}

void DefaultActionPlanner::AddActions() {
    // Detected items aren't excluded here, because the travel planner deals with them itself under
    // its own setting of the flag.
    AddAction(New<TravelingActionPlanner>())
        .AddPrecondition(HasDetectedBuildingModule, false)
        .AddPrecondition(HasEnemy, false)
        .AddPrecondition(Danger, false)
        .AddPrecondition(ExistenceComplete, false)
        .AddEffect(ExistenceComplete, true);
    // Danger is looked into only with no enemy in sight, no item to gather and no opened box to
    // wait for. Which source it came from is sorted out inside the nested planner.
    AddAction(New<DangerActionPlanner>())
        .AddPrecondition(Danger, true)
        .AddPrecondition(HasEnemy, false)
        .AddPrecondition(DetectedItemToGather, false)
        .AddPrecondition(CaseAfterOpenLootBoxWaiting, false)
        .AddEffect(Danger, false);
    // Adds two entries that differ only in the weapon they require: the first pass asks for a
    // firearm, the second for melee. With neither in hand, neither entry applies directly.
    for (const bool melee : {false, true}) {
        AddAction(New<DestroyBuildingModuleAction>(melee))
            .AddPrecondition(Danger, false)
            .AddPrecondition(HasDetectedBuildingModule, true)
            .AddPrecondition(HasEnemy, false)
            .AddPrecondition(melee ? IH_CurrentWeaponIsMelee : IH_CurrentWeaponIsFirearm, true)
            .AddPrecondition(DetectedItemToGather, false)
            .AddPrecondition(CaseAfterOpenLootBoxWaiting, false)
            .AddEffect(HasDetectedBuildingModule, false);
    }
    // An enemy doesn't rule this out, whereas the fighting entries demand that no item is waiting.
    // Gathering therefore comes before fighting, except while a kit is pending or in use.
    AddAction(New<GatherItemActionPlanner>(false))
        .AddPrecondition(DetectedItemToGather, true)
        .AddPrecondition(CaseAfterOpenLootBoxWaiting, false)
        .AddPrecondition(IH_CaseStartedDelayBeforeUseKit, false)
        .AddPrecondition(IH_ActiveProcessKit, false)
        .AddEffect(DetectedItemToGather, false);
    // The danger, demolition, gathering and fighting entries all require this wait to be over, so
    // after a box opens it has to be dealt with before them.
    AddAction(New<WaitSpawnItemsFromLootBoxAction>())
        .AddPrecondition(CaseAfterOpenLootBoxWaiting, true)
        .AddEffect(CaseAfterOpenLootBoxWaiting, false);
    AddAction(New<FireToEnemyAction>(false, false))
        .AddPrecondition(HasEnemy, true)
        .AddPrecondition(IH_CurrentWeaponIsFirearm, true)
        .AddPrecondition(DetectedItemToGather, false)
        .AddPrecondition(CaseAfterOpenLootBoxWaiting, false)
        .AddEffect(HasEnemy, false);
    AddAction(New<FireToEnemyAction>(true, false))
        .AddPrecondition(HasEnemy, true)
        .AddPrecondition(IH_CurrentWeaponIsMelee, true)
        .AddPrecondition(DetectedItemToGather, false)
        .AddPrecondition(CaseAfterOpenLootBoxWaiting, false)
        .AddEffect(HasEnemy, false);
    // Requires a nearest enemy but promises the same HasEnemy result as the other two, so it
    // serves the same goal. At cost 4 it is cheaper than the general melee entry at 8.
    AddAction(New<FireToEnemyAction>(true, true))
        .AddPrecondition(HasNearestEnemy, true)
        .AddPrecondition(IH_CurrentWeaponIsMelee, true)
        .AddPrecondition(DetectedItemToGather, false)
        .AddPrecondition(CaseAfterOpenLootBoxWaiting, false)
        .AddEffect(HasEnemy, false);
    // Covers the pause before a kit is used, by running to cover. The action doesn't change the
    // weapon; the two weapon effects let a plan continue to entries that need a firearm or melee
    // weapon, such as fighting.
    AddAction(New<MoveWhileKitInUseAction>(true))
        .AddPrecondition(IH_ActiveProcessKit, false)
        .AddPrecondition(IH_CaseStartedDelayBeforeUseKit, true)
        .AddEffect(IH_CurrentWeaponIsMelee, true)
        .AddEffect(IH_CurrentWeaponIsFirearm, true)
        .AddEffect(IH_CaseStartedDelayBeforeUseKit, false);
    // Covers the time when the kit is running, by moving around the enemy. Its kit preconditions
    // are the reverse of the entry above, so the two can't both apply to the same state.
    AddAction(New<MoveWhileKitInUseAction>(false))
        .AddPrecondition(IH_ActiveProcessKit, true)
        .AddPrecondition(IH_CaseStartedDelayBeforeUseKit, false)
        .AddEffect(IH_CurrentWeaponIsMelee, true)
        .AddEffect(IH_CurrentWeaponIsFirearm, true)
        .AddEffect(IH_ActiveProcessKit, false);
}

void TravelingActionPlanner::AddEvaluators() {
    AddEvaluator(ExistenceComplete, Make<EvaluatorConst>(false));
    AddEvaluator(NeedRest, Make<EvaluatorNeedRest>());
    AddEvaluator(HasEnemy, Make<EvaluatorHasEnemy>());
    // True here marks free travelling, and the gathering planner added below gets the same value.
    AddEvaluator(DetectedItemToGather, Make<EvaluatorDetectedItemToGather>(true));
    AddEvaluator(CaseAfterOpenLootBoxWaiting, Make<EvaluatorCaseAfterOpenLootBoxWaiting>());
    AddEvaluator(Danger, Make<EvaluatorDanger>());
    AddEvaluator(HasLatestDetectedEnemy, Make<EvaluatorHasLatestDetectedEnemy>());
}

void TravelingActionPlanner::AddActions() {
    // Resting and patrolling feed each other: resting requires NeedRest and promises to end it,
    // while patrolling requires its absence and promises its return.
    AddAction(New<WaitAction>())
        .AddPrecondition(NeedRest, true)
        .AddPrecondition(DetectedItemToGather, false)
        .AddPrecondition(HasLatestDetectedEnemy, false)
        .AddPrecondition(CaseAfterOpenLootBoxWaiting, false)
        .AddEffect(NeedRest, false);
    // Only patrolling promises ExistenceComplete in this planner, so a plan for it ends here. A
    // tired bot would plan to rest and then patrol; one with an item in view would gather first.
    AddAction(New<PatrolAction>(true))
        .AddPrecondition(NeedRest, false)
        .AddPrecondition(DetectedItemToGather, false)
        .AddPrecondition(HasLatestDetectedEnemy, false)
        .AddPrecondition(CaseAfterOpenLootBoxWaiting, false)
        .AddEffect(NeedRest, true)
        .AddEffect(ExistenceComplete, true);
    AddAction(New<GatherItemActionPlanner>(true))
        .AddPrecondition(DetectedItemToGather, true)
        .AddPrecondition(CaseAfterOpenLootBoxWaiting, false)
        .AddEffect(DetectedItemToGather, false);
    AddAction(New<WaitSpawnItemsFromLootBoxAction>())
        .AddPrecondition(CaseAfterOpenLootBoxWaiting, true)
        .AddEffect(CaseAfterOpenLootBoxWaiting, false);
    // Resting and patrolling both demand that no remembered enemy is left, so the last known
    // position is inspected before either. An item or an opened box still goes ahead of it.
    AddAction(New<MoveAndInspectLocationAction>(Inspect::InspectLatestEnemyPosition))
        .AddPrecondition(HasLatestDetectedEnemy, true)
        .AddPrecondition(DetectedItemToGather, false)
        .AddPrecondition(CaseAfterOpenLootBoxWaiting, false)
        .AddEffect(HasLatestDetectedEnemy, false);
}

void DangerActionPlanner::AddEvaluators() {
    AddEvaluator(HasEnemy, Make<EvaluatorHasEnemy>());
    AddEvaluator(Danger, Make<EvaluatorDanger>());
    AddEvaluator(DangerBySound, Make<EvaluatorDangerBySound>());
    AddEvaluator(DangerByDamage, Make<EvaluatorDangerByDamage>());
    AddEvaluator(DetectedItemToGather, Make<EvaluatorDetectedItemToGather>(false));
}

void DangerActionPlanner::AddActions() {
    // Both inspections promise the end of Danger, and the precondition picks the one whose source
    // was noticed. If sound and damage are both present, either can serve.
    AddAction(New<MoveAndInspectLocationAction>(Inspect::Sound))
        .AddPrecondition(DangerBySound, true)
        .AddEffect(Danger, false);
    AddAction(New<MoveAndInspectLocationAction>(Inspect::Damage))
        .AddPrecondition(DangerByDamage, true)
        .AddEffect(Danger, false);
}

void GatherItemActionPlanner::AddEvaluators() {
    AddEvaluator(HasEnemy, Make<EvaluatorHasEnemy>());
    // The value comes from whichever planner contains this one, which keeps the inner test in step
    // with the outer one that let it run.
    AddEvaluator(DetectedItemToGather, Make<EvaluatorDetectedItemToGather>(m_freeTravelingState));
    AddEvaluator(IH_ActiveProcessKit, Make<Evaluator_IH_ActiveProcessKit>());
    AddEvaluator(IH_CaseStartedDelayBeforeUseKit, Make<Evaluator_IH_CaseStartedDelayBeforeUseKit>());
    AddEvaluator(HasDetectedWeapon, Make<EvaluatorHasDetectedWeapon>());
    AddEvaluator(HasDetectedAmmo, Make<EvaluatorHasDetectedAmmo>());
    AddEvaluator(HasDetectedMedKit, Make<EvaluatorHasDetectedMedKit>());
    AddEvaluator(HasDetectedArmorKit, Make<EvaluatorHasDetectedArmorKit>());
    AddEvaluator(HasDetectedLootBoxVisual, Make<EvaluatorHasDetectedLootBoxVisual>());
    AddEvaluator(HasDetectedLootBoxSound, Make<EvaluatorHasDetectedLootBoxSound>());
    AddEvaluator(CaseAfterOpenLootBoxWaiting, Make<EvaluatorCaseAfterOpenLootBoxWaiting>());
}

void GatherItemActionPlanner::AddActions() {
    // Pairs each item kind with the property that reports it, so one loop adds all four entries. A
    // new kind needs a row here, an evaluator above and a case in GatherItemAction::TryGetTarget.
    static constexpr std::pair<ItemType, EWorldProperties> k_items[] = {
        {ItemType::Weapon, HasDetectedWeapon},
        {ItemType::Ammo, HasDetectedAmmo},
        {ItemType::MedKit, HasDetectedMedKit},
        {ItemType::ArmorKit, HasDetectedArmorKit},
    };
    for (const auto& [item, seen] : k_items)
        AddAction(New<GatherItemAction>(item)).AddPrecondition(seen, true).AddEffect(DetectedItemToGather, false);
    // With a cost of 2 against 3 for the next entry, a box in view is cheaper than one that was
    // only heard.
    AddAction(New<OpenLootBoxAction>())
        .SetCost(2)
        .AddPrecondition(HasDetectedLootBoxVisual, true)
        .AddEffect(DetectedItemToGather, false);
    // A sound gives no visible box to open, so the bot goes to inspect the place instead.
    AddAction(New<MoveAndInspectLocationAction>(Inspect::InspectLootBoxSound))
        .SetCost(3)
        .AddPrecondition(HasDetectedLootBoxSound, true)
        .AddEffect(DetectedItemToGather, false);
}

void CombatActionPlanner::AddEvaluators() {
    AddEvaluator(HasEnemy, Make<EvaluatorHasEnemy>());
    AddEvaluator(HasNearestEnemy, Make<EvaluatorHasNearestEnemy>(false));
    AddEvaluator(IH_CurrentWeaponIsFirearm, Make<Evaluator_IH_CurrentWeaponIsFirearm>());
    AddEvaluator(IH_CurrentWeaponIsMelee, Make<Evaluator_IH_CurrentWeaponIsMelee>());
    AddEvaluator(DetectedItemToGather, Make<EvaluatorDetectedItemToGather>(false));
}

// Has the same three ways to fight as DefaultActionPlanner, but without its conditions on items
// and opened boxes: an enemy and the matching weapon are enough.
void CombatActionPlanner::AddActions() {
    AddAction(New<FireToEnemyAction>(false, false))
        .AddPrecondition(HasEnemy, true)
        .AddPrecondition(IH_CurrentWeaponIsFirearm, true)
        .AddEffect(HasEnemy, false);
    AddAction(New<FireToEnemyAction>(true, false))
        .AddPrecondition(HasEnemy, true)
        .AddPrecondition(IH_CurrentWeaponIsMelee, true)
        .AddEffect(HasEnemy, false);
    AddAction(New<FireToEnemyAction>(true, true))
        .AddPrecondition(HasNearestEnemy, true)
        .AddPrecondition(IH_CurrentWeaponIsMelee, true)
        .AddEffect(HasEnemy, false);
}

CombatMeleeActionPlanner::CombatMeleeActionPlanner(bool nearestCombat) : m_nearestCombat(nearestCombat) {
    // Costs 2 for nearest combat and 3 otherwise, so close combat is the cheaper choice where both
    // variants are offered.
    SetCost(nearestCombat ? 2.0f : 3.0f);
}

void CombatMeleeActionPlanner::AddEvaluators() {
    // Just one of the two enemy properties gets an evaluator, so actions in this planner must test
    // the one that fits m_nearestCombat.
    if (m_nearestCombat)
        AddEvaluator(HasNearestEnemy, Make<EvaluatorHasNearestEnemy>(false));
    else
        AddEvaluator(HasEnemy, Make<EvaluatorHasEnemy>());
    AddEvaluator(IH_CurrentWeaponIsMelee, Make<Evaluator_IH_CurrentWeaponIsMelee>());
    AddEvaluator(DetectedItemToGather, Make<EvaluatorDetectedItemToGather>(false));
}

} // namespace game
