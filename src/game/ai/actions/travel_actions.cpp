/*
 * Moves and turns a bot while it is not fighting: on patrol, at rest, on the way to something it
 * noticed, on the drop platform and in the flight down. Each action sets itself up in Setup or
 * InitInternal, steers through the bot's navigation, sight and combat movement in ExecuteInternal,
 * and undoes what must not outlast it in OnExitToActionInternal. Patrol and rest are tied together
 * through the bot's memory: a limited patrol raises NeedRest and the wait lowers it.
 */
#include "game/ai/actions/travel_actions.h"

#include "game/ai/api/visual_detectable_entity.h"
#include "game/ai/brain/bot_ai.h"
#include "game/ai/navigation/navigation_helper.h"
#include "game/ai/perception/hearing_sensor.h"
#include "game/app/api/game.h"
#include "game/character/combat/api/emotion_manager.h"
#include "game/character/combat/api/sticker_manager.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/api/character_movement.h"
#include "game/core/random/rnd.h"
#include "game/data/api/entity_libary_config.h"
#include "game/world/loot/loot_box.h"

namespace game {

void PatrolAction::Setup(BotAI& botAI, PropertyStorage& currentState) {
    ActionBase::Setup(botAI, currentState);
    m_walk.Setup(botAI);
}

void PatrolAction::InitInternal() {
    m_inertiaTime = 0.5f;
    Bot().Sight().SetDefaultMode(true);
    // The upper end of the range is exclusive, so the count is 1, 2 or 3. It is drawn anew at each
    // start, which also replaces a count that an earlier patrol used up.
    if (m_limitPoints)
        m_pointsLeft = Rnd::Range(1, 4);
}

// A point is counted off when the run to it begins, not on arrival. With m_pointsLeft at 2, the
// first due turn leaves 1 and sets a run, the second leaves 0 and sets a run, and the third finds
// 0 and asks for rest. The check must therefore stand before the decrement, or the last run would
// be lost.
void PatrolAction::ExecuteInternal(float deltaTime) {
    if (m_walk.ClearsTheWay(deltaTime) || !m_walk.DueToSetDestination(deltaTime))
        return;
    BotAI& bot = Bot();
    INavigationInterface& navigation = bot.NavigationInterface();
    if (m_limitPoints) {
        if (m_pointsLeft <= 0) {
            bot.Memory().NeedRest = true;
            return;
        }
        --m_pointsLeft;
    }
    const Vector3 position = bot.Root().Position();
    if (NavigationHelper::ExistsInstance())
        navigation.SetMoveLocation(NavigationHelper::GetRandomPointOfInterest(position), 0.3f, true);
    else
        navigation.SetRandomDesinationInRange(position, k_randomDestinationRange, 0.3f, true);
}

// Sprint and path both live on the bot rather than in this action, so they would carry on into the
// next one if not cleared here.
void PatrolAction::OnExitToActionInternal(IActionBase*) {
    BotAI& bot = Bot();
    bot.ControlDump().Snapshot().sprint = false;
    bot.NavigationInterface().StopMoving();
    m_walk.Reset();
}

void WaitAction::InitInternal() {
    m_inertiaTime = Rng().Range(1.0f, 2.0f);
    Bot().Sight().SetDefaultMode(true);
}

void WaitAction::ExecuteInternal(float) {
    // Lowers the flag that PatrolAction raised; nothing else in these actions does so.
    Bot().Memory().NeedRest = false;
}

void MoveAndInspectLocationAction::Setup(BotAI& botAI, PropertyStorage& currentState) {
    ActionBase::Setup(botAI, currentState);
    if (const AiSensorsConfig* sensors = Game::Config().aiSensorsConfig)
        m_environmentLayerMask = sensors->SightSensor().EnvironmentLayerMask();
    m_reservation.Setup(botAI.CharacterHandler());
    m_walk.Setup(botAI);
}

// Looks the motive's record up again on each due turn, so a newer record moves the destination. If
// the record is gone, it returns before touching path or sight, and the bot keeps the course it
// had.
void MoveAndInspectLocationAction::SetDestinationByMotivation() {
    BotAI& bot = Bot();
    const BotMemory& memory = bot.Memory();
    INavigationInterface& navigation = bot.NavigationInterface();
    switch (m_motivation) {
    case InspectMotivationType::InspectLootBoxSound: {
        LootBoxSoundDetectedSource* heard = nullptr;
        if (!memory.TryGetDetectedLootBoxSound(heard) || !heard || !heard->lootBox)
            return;
        // The claim on the box lasts until OnExitToActionInternal releases it.
        m_reservation.Reserve(heard->lootBox.Get());
        navigation.SetMoveLocation(heard->lootBox->pointDestinationForAi().Position(), 1, true);
        bot.Sight().SetDefaultMode(true);
        return;
    }
    case InspectMotivationType::Damage: {
        DamageDetectedData* damage = nullptr;
        if (!memory.TryGetDetectedDangerDamageData(damage) || !damage)
            return;
        // Heads for a random place within 5 of the hit's source; a sound, below, gets a wider 10.
        navigation.SetRandomDesinationInRange(damage->positionSource, 5, 1, true);
        bot.Sight().SetDefaultMode(true);
        return;
    }
    case InspectMotivationType::Sound: {
        HeardDetectedSource* sound = nullptr;
        if (!memory.TryGetDetectedDangerSoundData(sound) || !sound)
            return;
        navigation.SetRandomDesinationInRange(sound->position, 10, 1, true);
        bot.Sight().SetDefaultMode(true);
        return;
    }
    // Sets no path on purpose: FollowLatestEnemy steers this motive through the combat movement
    // instead.
    case InspectMotivationType::InspectLatestEnemyPosition: return;
    }
}

// Runs on each turn that isn't spent clearing the way, not just when a destination is due, because
// look and movement follow a live transform. With no enemy in memory it changes nothing; with one
// that is no longer available it drops both the look and the movement.
void MoveAndInspectLocationAction::FollowLatestEnemy() {
    BotAI& bot = Bot();
    VisualDetectableEntity* enemy = nullptr;
    if (!bot.Memory().TryGetLatestDetectedEnemy(enemy) || !enemy)
        return;
    if (!enemy->IsAvailable()) {
        bot.Sight().SetDefaultMode(true);
        bot.CombatMovementManager().Deactivate();
        return;
    }
    Transform& target = enemy->GetTransform();
    const Vector3 eye = bot.SightSensor().Anchor().Position();
    // The line runs from the eye to 1.25 above the target's origin, not to its feet. If the
    // environment blocks it, the bot looks ahead as usual but still moves towards the enemy.
    if (VisualEntitySensor::CheckLinecast(eye, target.Position() + k_targetOffset, m_environmentLayerMask))
        bot.Sight().SetDefaultMode(true);
    else
        bot.Sight().SetTransformMode(target, false, false, false);
    const bool melee = bot.CharacterHandler().WeaponManager().CurrentWeaponIsMelee();
    bot.CombatMovementManager().SetCombatMode(&target, false, false, melee);
}

void MoveAndInspectLocationAction::ExecuteInternal(float deltaTime) {
    if (m_walk.ClearsTheWay(deltaTime))
        return;
    if (m_walk.DueToSetDestination(deltaTime))
        SetDestinationByMotivation();
    if (m_motivation == InspectMotivationType::InspectLatestEnemyPosition)
        FollowLatestEnemy();
}

// Clears up for every motive alike, whether it used the path, the combat movement or the box
// claim.
void MoveAndInspectLocationAction::OnExitToActionInternal(IActionBase*) {
    BotAI& bot = Bot();
    bot.CombatMovementManager().Deactivate();
    bot.Sight().SetDefaultMode(true);
    m_reservation.Release();
    m_walk.Reset();
}

void SkydivePlarformPatrolAction::Setup(BotAI& botAI, PropertyStorage& currentState) {
    ActionBase::Setup(botAI, currentState);
    // Only bots with an even id get a delay; for odd ones 0 means never. As it is drawn here and
    // not in InitInternal, starting the action again does not bring a second show.
    m_stickerOrEmotionDelay = botAI.CharacterHandler().Id() % 2 == 0 ? Rng().Range(0.7f, 1.4f) : 0.0f;
}

void SkydivePlarformPatrolAction::InitInternal() {
    m_inertiaTime = Rng().Range(0.1f, 5.0f);
}

void SkydivePlarformPatrolAction::ExecuteInternal(float deltaTime) {
    if (!Bot().CharacterHandler().EmotionManager().IsEmotionActive.Value())
        PlatformPatrol(deltaTime);
    // Zero or less means off, so this test must come before the subtraction. A delay of 0.7 with
    // steps of 0.5 goes to 0.2, then to -0.3, which is set to 0 and fires the show once.
    if (m_stickerOrEmotionDelay <= 0)
        return;
    m_stickerOrEmotionDelay -= deltaTime;
    if (m_stickerOrEmotionDelay <= 0) {
        m_stickerOrEmotionDelay = 0;
        ShowStickerOrEmotion();
    }
}

void SkydivePlarformPatrolAction::ShowStickerOrEmotion() {
    const EntityLibaryConfig& library = *Game::Config().entityLibary;
    ICharacterHandler& character = Bot().CharacterHandler();
    // The draw is 0 to 9, five odd and five even, so emotion and sticker are equally likely. If
    // the chosen list is empty nothing is shown; the other list is not tried.
    if (Rnd::Range(0, 10) % 2 == 1) {
        if (!library.emotions.empty())
            character.EmotionManager().ShowEmotion(Rng().Pick(library.emotions));
    } else if (!library.stickers.empty()) {
        character.StickerManager().ShowSticker(Rng().Pick(library.stickers));
    }
}

void SkydivePlarformPatrolAction::PlatformPatrol(float deltaTime) {
    BotAI& bot = Bot();
    ICharacterHandler& character = bot.CharacterHandler();
    INavigationInterface& navigation = bot.NavigationInterface();
    if (!character.Movement().IsGrounded())
        return;
    if (!character.InputManager().InputAvailable()) {
        if (navigation.IsFollowingPath())
            navigation.StopMoving();
        return;
    }
    bot.ControlDump().Snapshot().sprint = true;
    m_timerSetDest -= deltaTime;
    // Both must hold for a new destination: the timer has run out and the last path has ended. The
    // timer also runs down during a walk, so after a long one the next point is chosen at once.
    if (m_timerSetDest > 0 || navigation.IsFollowingPath())
        return;
    // Restarted before the lookup, so when no origin point is found the next try waits half a
    // second.
    m_timerSetDest = c_timerDurSetDest;
    if (const PointOfInterest* origin = NavigationHelper::GetSkydiveOriginPoi(bot.Root().Position()))
        navigation.SetRandomDesinationInRange(origin->Object().Position(), origin->RandomOffsetRange(), 0.1f, true);
}

void SkydivePlarformPatrolAction::OnExitToActionInternal(IActionBase*) {
    BotAI& bot = Bot();
    bot.ControlDump().Snapshot().sprint = true;
    bot.Sight().SetDefaultMode(true);
    INavigationInterface& navigation = bot.NavigationInterface();
    // A path is cut short only when input is unavailable; otherwise the bot walks on after this
    // action ends, with sprint still held.
    if (!bot.CharacterHandler().InputManager().InputAvailable() && navigation.IsFollowingPath())
        navigation.StopMoving();
    m_timerSetDest = 0;
}

void SkydiveFlyAction::Setup(BotAI& botAI, PropertyStorage& currentState) {
    ActionBase::Setup(botAI, currentState);
    botAI.NavigationInterface().StopMoving();
}

void SkydiveFlyAction::InitInternal() {
    m_inertiaTime = Rng().Range(0.5f, 2.0f);
}

// Asks for a path only while the flight navigation is inactive, so a missing landing point or a
// path that did not start is tried again on the next turn.
void SkydiveFlyAction::ExecuteInternal(float) {
    BotAI& bot = Bot();
    if (bot.FlyNavigation().IsActive())
        return;
    if (const PointOfInterest* target = NavigationHelper::GetSkydiveFinalPoi(bot.CharacterHandler().Id()))
        bot.FlyNavigation().GeneratePath(target->Object().Position(), k_finalPointSearchRange);
}

void SkydiveFlyAction::OnExitToActionInternal(IActionBase*) {
    BotAI& bot = Bot();
    bot.ControlDump().Snapshot().sprint = false;
    bot.Sight().SetDefaultMode(true);
    bot.FlyNavigation().Reset();
}

void LookAroundAction::InitInternal() {
    m_inertiaTime = Rng().Range(0.5f, 1.0f);
}

void LookAroundAction::ExecuteInternal(float) {
    BotAI& bot = Bot();
    // Waits until the look has reached the last point; choosing sooner would keep the head chasing
    // new targets.
    if (!bot.Sight().LookIsAlignedToTarget())
        return;
    const Vector3 random = InsideUnitSphere(Rng());
    // Only x and z of the random vector count. A draw of 0.6 and -0.3 gives a point 600 and -300
    // away at a height of 1.3 above the root, so the gaze stays nearly level.
    bot.Sight().SetPosMode(bot.Root().Position() + Vector3{random.x * 1000, 1.3f, random.z * 1000});
}

void LookAroundAction::OnExitToActionInternal(IActionBase*) {
    Bot().Sight().SetDefaultMode(true);
}

} // namespace game
