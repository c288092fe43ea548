/*
 * Drives a bot's fighting, its breaking of building pieces and its movement while a kit is pending
 * or in use. Each frame a target is read from the bot's memory and handed to the sight, movement
 * and firearm managers, which carry the order out. DestroyBuildingModuleSubAction is the shared
 * part: DestroyBuildingModuleAction runs it as its whole job, and SprintToDestination gives it the
 * frame before any walking. Setup has to come first, because the pointers it stores are used
 * without a check. The exit handlers and Reset stop the modes and paths that the frames started.
 */
#include "game/ai/actions/combat_actions.h"

#include "game/ai/api/visual_detectable_entity.h"
#include "game/ai/brain/bot_ai.h"
#include "game/ai/combat/cover.h"
#include "game/ai/navigation/nav_mesh_utils.h"
#include "game/ai/navigation/navigation_helper.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/api/character_movement.h"
#include "game/match/shortcuts.h"
#include "game/world/api/built_pieces.h"

namespace game {

namespace {

/// The placed piece behind a seen building module, or null.
PlaceInstantiatedHandle* PlaceOf(const VisualDetectedEntity& module) {
    // A null entity and an entity of another kind both come out of the cast as null, so the caller
    // needs one check only.
    const auto* piece = dynamic_cast<const BuildingModuleDetectableEntity*>(module.entity.Get());
    return piece ? piece->BuildingPlace() : nullptr;
}

} // namespace

void DestroyBuildingModuleSubAction::Setup(BotAI& botAI) {
    m_botAI = &botAI;
    m_character = &botAI.CharacterHandler();
    m_underfoot.Setup(botAI);
}

// Forgetting the latest module makes the next piece count as new, even when it is the same one as
// before.
void DestroyBuildingModuleSubAction::Reset() {
    m_botAI->NavigationInterface().StopMoving();
    m_botAI->Sight().SetDefaultMode(true);
    m_botAI->CombatFirearmManager().Reset(true);
    m_latestModule = nullptr;
    m_latestPathCheckTime = 0;
}

// True means the frame is taken and the caller must not steer the bot itself. With a piece the bot
// may damage, the weapon kind decides whether the seen piece or the one underfoot goes first;
// otherwise the bot tries to walk away.
bool DestroyBuildingModuleSubAction::OnProcessing(float deltaTime) {
    BotMemory& memory = m_botAI->Memory();
    const bool underfoot = m_underfoot.Evaluate();
    if (!memory.ExistsNearestDetectedBuildingModule() && !underfoot)
        return false;
    VisualDetectedEntity* module = nullptr;
    if (!memory.TryGetDetectedBuildingModule(module) || !module)
        return false;

    const bool melee = m_character->WeaponManager().CurrentWeaponIsMelee();
    const PlaceInstantiatedHandle* place = PlaceOf(*module);
    const IGameMode* mode = RunningMode();
    // A module without a place, or no running mode, ends up in the walk-off branch below, just
    // like a piece the mode protects from this team.
    if (place && mode && mode->IsAllowedDamage(m_character->Team(), place->CreatorTeam())) {
        // With a melee weapon the piece underfoot comes first, and the seen one gets its turn only
        // when there is none.
        if (melee) {
            if (!underfoot)
                return ProcessModule(*module, true, deltaTime);
            ProcessUnderfoot(true, deltaTime);
            return true;
        }
        // With a firearm the order is reversed: the piece underfoot is tried only when
        // ProcessModule gives the frame back, which happens on the first frame of a new piece.
        if (ProcessModule(*module, false, deltaTime))
            return true;
        if (!underfoot)
            return false;
        ProcessUnderfoot(false, deltaTime);
        return true;
    }

    // A piece of a side the bot may not damage: it walks off somewhere else now and then.
    INavigationInterface& navigation = m_botAI->NavigationInterface();
    // The frame stays taken while the bot walks off, so the caller can't replace the path.
    if (navigation.IsFollowingPath())
        return true;
    const double now = Time::UnscaledNow();
    Vector3 position;
    // The period is tested first, which spares the path search on the frames between. The time is
    // stamped only on success: after a path set at 10.0 the next search comes later than 12.5,
    // while a failed search is repeated on the next frame.
    if (now - m_latestPathCheckTime > k_pathCheckPeriod && TryGetPathToOtherPosition(position)) {
        m_latestPathCheckTime = now;
        navigation.SetMoveLocation(position, 0.1f, true);
    }
    return true;
}

// Takes a random point of interest, moves it onto the mesh within 20 units and demands a path to
// it. The output is written even on failure: it holds the bot's own position, or the unreachable
// mesh point, so the caller must go by the result.
bool DestroyBuildingModuleSubAction::TryGetPathToOtherPosition(Vector3& position) {
    const Vector3 botPosition = m_botAI->Root().Position();
    position = botPosition;
    VisualDetectedEntity* module = nullptr;
    if (!m_botAI->Memory().TryGetDetectedBuildingModule(module) || !module)
        return false;
    const Vector3 around = NavigationHelper::GetRandomPointOfInterest(botPosition);
    Vector3 found;
    if (!NavMeshUtils::TryGetNearestPoint(around, found, k_otherPositionSearchRange))
        return false;
    position = found;
    return NavMeshUtils::IsPathPossible(botPosition, found, m_path);
}

bool DestroyBuildingModuleSubAction::ProcessModule(VisualDetectedEntity& module, bool melee, float deltaTime) {
    INavigationInterface& navigation = m_botAI->NavigationInterface();
    const Vector3 botPosition = m_botAI->Root().Position();
    // References are compared by the object they point to, so this check passes once per change of
    // piece. If the bot can reach its nearest mesh point, the result is false and the frame goes
    // back to the caller; if it can't, or there is no mesh within 100 units, the frame is taken.
    if (module.entity.Get() != m_latestModule.Get()) {
        // A new piece: this frame only tells whether the bot itself stands where the mesh reaches.
        m_latestModule = module.entity;
        Vector3 nearest;
        if (NavMeshUtils::TryGetNearestPoint(botPosition, nearest, k_ownMeshSearchRange))
            return !NavMeshUtils::IsPathPossible(botPosition, nearest, m_path);
    }
    const DetectedVisiblePart* part = module.GetBestVisiblePart();
    // The firearm manager is called even when there is no visible part; only the look below needs
    // a point to aim at.
    m_botAI->CombatFirearmManager().PerformCombatFirearm(part, deltaTime, melee);
    if (part && part->point)
        m_botAI->Sight().SetTransformMode(*part->point, true, false, true);
    // A firearm works from where the bot stands, but a melee bot has to walk up. It gets a
    // destination only when no path is running, so a walk isn't restarted every frame.
    if (!melee || navigation.IsFollowingPath())
        return true;
    navigation.SetMoveLocation(module.entity->GetNearestNavPoint(botPosition).Position(), 0.1f, true);
    return true;
}

// The piece underfoot doesn't come from the sight sensor's records, so a visible part is built by
// hand for it: bound to the nearest sight point, marked visible, then measured from the sensor's
// anchor. The part is a member, so the pointer passed on outlives this call.
void DestroyBuildingModuleSubAction::ProcessUnderfoot(bool melee, float deltaTime) {
    BuildingModuleDetectableEntity* piece = m_character->Movement().GroundedPiece();
    if (!piece)
        return;
    Transform& point = piece->GetNearestSightPoint(m_botAI->Root().Position());
    m_underfootPart.Bind(point);
    m_underfootPart.isVisible = true;
    m_underfootPart.CalculateVisibilityInfo(m_botAI->SightSensor().Anchor());
    m_botAI->Sight().SetTransformMode(point, true, false, true);
    m_botAI->CombatFirearmManager().PerformCombatFirearm(&m_underfootPart, deltaTime, melee);
}

void SprintToDestination::Setup(BotAI& botAI) {
    m_botAI = &botAI;
    m_destroySubAction.Setup(botAI);
}

bool SprintToDestination::ClearsTheWay(float deltaTime) {
    m_botAI->ControlDump().Snapshot().sprint = true;
    return m_destroySubAction.OnProcessing(deltaTime);
}

// The timer runs on while a path is followed, so a new destination is due on the first frame after
// a long walk ends. With a period of 0.5 and frames of 0.25, the first call is due at once, the
// second leaves 0.25, and the third reaches 0 and is due again.
bool SprintToDestination::DueToSetDestination(float deltaTime) {
    m_timerSetDest -= deltaTime;
    if (m_timerSetDest > 0 || m_botAI->NavigationInterface().IsFollowingPath())
        return false;
    m_timerSetDest = m_period;
    return true;
}

void SprintToDestination::Reset() {
    m_destroySubAction.Reset();
    m_timerSetDest = 0;
}

void DestroyBuildingModuleAction::Setup(BotAI& botAI, PropertyStorage& currentState) {
    ActionBase::Setup(botAI, currentState);
    m_subAction.Setup(botAI);
}

void DestroyBuildingModuleAction::ExecuteInternal(float deltaTime) {
    // The result is dropped because this action has no work of its own to skip.
    m_subAction.OnProcessing(deltaTime);
}

void DestroyBuildingModuleAction::OnExitToActionInternal(IActionBase*) {
    m_subAction.Reset();
}

FireToEnemyAction::FireToEnemyAction(bool meleeWeapon, bool meleeNearest)
    : m_meleeWeapon(meleeWeapon), m_meleeNearest(meleeNearest) {
    // A firearm costs 1 whatever the second flag says; melee costs 4 against a nearest enemy and 8
    // otherwise.
    SetCost(!meleeWeapon ? 1.0f : meleeNearest ? 4.0f : 8.0f);
}

void FireToEnemyAction::ExecuteInternal(float deltaTime) {
    BotAI& bot = Bot();
    VisualDetectedEntity* enemy = nullptr;
    if (!bot.Memory().TryGetDetectedEnemy(enemy) || !enemy || !enemy->entity)
        return;
    // The look is set first, because the firearm call below takes its target from the sight
    // manager.
    bot.CombatSightManager().SetCombatMode(enemy);
    bot.CombatMovementManager().SetCombatMode(&enemy->entity->GetTransform(), true, !m_meleeWeapon, m_meleeWeapon);
    bot.CombatFirearmManager().PerformCombatFirearm(bot.CombatSightManager().CurrentTarget(), deltaTime, m_meleeWeapon);
}

void FireToEnemyAction::OnExitToActionInternal(IActionBase*) {
    Bot().CombatMovementManager().Deactivate();
    Bot().CombatSightManager().Deactivate();
    Bot().CombatFirearmManager().Reset(true);
}

void MoveWhileKitInUseAction::Setup(BotAI& botAI, PropertyStorage& currentState) {
    ActionBase::Setup(botAI, currentState);
    m_insideSafeArea.Setup(botAI);
}

void MoveWhileKitInUseAction::InitInternal() {
    // A path left over from the previous action would hold back the first walk to cover, which
    // waits until no path is followed.
    Bot().NavigationInterface().StopMoving();
}

void MoveWhileKitInUseAction::ExecuteInternal(float deltaTime) {
    BotAI& bot = Bot();
    bot.ControlDump().Snapshot().sprint = true;
    if (m_moveToCover) {
        m_timerSetDest -= deltaTime;
        INavigationInterface& navigation = bot.NavigationInterface();
        if (m_timerSetDest > 0 || navigation.IsFollowingPath() || m_insideSafeArea.Evaluate())
            return;
        // Restarted before the search, so a search that finds no cover also waits half a second
        // before the next one.
        m_timerSetDest = c_timerDurSetDest;
        Vector3 safePosition;
        if (!CoverManager::TryGetNearestSafeAreaPositionForCharacter(&bot.CharacterHandler(), safePosition))
            return;
        bot.Sight().SetDefaultMode(false);
        navigation.SetMoveLocation(safePosition, 0.1f, false);
        return;
    }
    VisualDetectedEntity* enemy = nullptr;
    if (!bot.Memory().TryGetDetectedEnemy(enemy) || !enemy || !enemy->entity)
        return;
    bot.CombatSightManager().SetCombatMode(enemy);
    // The firearm manager isn't called in this branch, so the bot moves around the enemy and looks
    // at it without an order to fire.
    bot.CombatMovementManager().SetCombatMode(&enemy->entity->GetTransform(), true, false, false);
}

void MoveWhileKitInUseAction::OnExitToActionInternal(IActionBase*) {
    BotAI& bot = Bot();
    // IH_ApplyKit raises this flag in the shared memory; leaving the action withdraws the wish for
    // cover.
    bot.Memory().CaseTryGoToCoverUntilUseKit = false;
    bot.CombatMovementManager().Deactivate();
    bot.CombatSightManager().Deactivate();
    bot.CombatFirearmManager().Reset(true);
    m_timerSetDest = 0;
}

} // namespace game
