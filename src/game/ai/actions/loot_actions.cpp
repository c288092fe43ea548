/*
 * Takes a bot to items and loot boxes, opens the boxes and waits for their contents.
 * GatherItemAction and OpenLootBoxAction read a target from memory and walk to it, letting the
 * demolition sub-action go first each frame. Opening a box stores its position and side axis in
 * BotMemory and raises CaseAfterOpenLootBox; WaitSpawnItemsFromLootBoxAction steers by those
 * values and lowers the flag when done. LootBoxReservation keeps the match informed of the box a
 * bot is heading for.
 */
#include "game/ai/actions/loot_actions.h"

#include <cmath>

#include "game/ai/api/visual_detectable_entity.h"
#include "game/ai/brain/bot_ai.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/api/character_movement.h"
#include "game/match/shortcuts.h"
#include "game/world/loot/loot_box.h"

namespace game {

// Asking again for the box already held does nothing, so this can be called repeatedly during an
// approach. Another box releases the old one first, which keeps one action to one box at a time.
void LootBoxReservation::Reserve(LootBox* box) {
    if (!box || box == m_held.Get())
        return;
    if (m_held)
        Release();
    Gameplay().ReserveLootBox(box, *m_owner);
    m_held = box;
}

// The reference is cleared even if it no longer yields a box, and a second call has nothing left
// to release.
void LootBoxReservation::Release() {
    if (LootBox* box = m_held.Get())
        Gameplay().ReleaseLootBox(box, *m_owner);
    m_held = nullptr;
}

void GatherItemAction::Setup(BotAI& botAI, PropertyStorage& currentState) {
    ActionBase::Setup(botAI, currentState);
    m_walk.Setup(botAI);
}

bool GatherItemAction::TryGetTarget(VisualDetectedEntity*& found) const {
    const BotMemory& memory = Bot().Memory();
    // Cleared first, so a target value outside the enumeration returns false with a null result.
    found = nullptr;
    switch (m_target) {
    case TargetItemType::Weapon: return memory.TryGetDetectedWeapon(found);
    case TargetItemType::Ammo: return memory.TryGetDetectedAmmo(found);
    case TargetItemType::MedKit: return memory.TryGetDetectedMedKit(found);
    case TargetItemType::ArmorKit: return memory.TryGetDetectedArmorKit(found);
    }
    return false;
}

void GatherItemAction::ExecuteInternal(float deltaTime) {
    // When the sub-action takes the frame, the second call is skipped and the destination timer
    // doesn't count down.
    if (m_walk.ClearsTheWay(deltaTime) || !m_walk.DueToSetDestination(deltaTime))
        return;
    VisualDetectedEntity* item = nullptr;
    if (!TryGetTarget(item) || !item || !item->entity)
        return;
    BotAI& bot = Bot();
    Transform& target = item->entity->GetTransform();
    bot.Sight().SetTransformMode(target, false, false, false);
    bot.NavigationInterface().SetMoveLocation(target.Position(), 0.1f, false);
}

void GatherItemAction::OnExitToActionInternal(IActionBase*) {
    BotAI& bot = Bot();
    bot.ControlDump().Snapshot().sprint = false;
    bot.Sight().SetDefaultMode(true);
    bot.NavigationInterface().StopMoving();
    m_walk.Reset();
}

void OpenLootBoxAction::Setup(BotAI& botAI, PropertyStorage& currentState) {
    ActionBase::Setup(botAI, currentState);
    m_reservation.Setup(botAI.CharacterHandler());
    m_destroySubAction.Setup(botAI);
}

void OpenLootBoxAction::InitInternal() {
    Bot().NavigationInterface().StopMoving();
    Bot().Sight().SetDefaultMode(true);
}

void OpenLootBoxAction::ExecuteInternal(float deltaTime) {
    BotAI& bot = Bot();
    bot.ControlDump().Snapshot().sprint = true;
    if (m_destroySubAction.OnProcessing(deltaTime))
        return;
    // Nothing is checked during a walk: the distance to the box is measured once the path has
    // ended.
    if (bot.NavigationInterface().IsFollowingPath())
        return;
    VisualDetectedEntity* seen = nullptr;
    if (!bot.Memory().TryGetDetectedLootBoxVisual(seen) || !seen)
        return;
    // The seen entity may be gone or of another kind; both give a null marker, and the frame ends
    // without a box.
    const auto* marker = dynamic_cast<const LootBoxDetectableEntity*>(seen->entity.Get());
    if (LootBox* box = marker ? marker->LootBox() : nullptr)
        ProcessLootBox(*box);
}

void OpenLootBoxAction::ProcessLootBox(LootBox& box) {
    BotAI& bot = Bot();
    m_reservation.Reserve(&box);
    const Transform& destination = box.pointDestinationForAi();
    // Squared distances are compared to avoid a root: at 1.5 m the value is 2.25 and the box
    // opens, at 2 m it is 4 and the bot keeps walking.
    if (SqrDistance(bot.Root().Position(), destination.Position()) < k_openSqrDistance && !box.IsOpened()) {
        box.OpenLootBoxByActor(bot.CharacterHandler());
        m_reservation.Release();
        BotMemory& memory = bot.Memory();
        ++memory.LootBoxOpenedCounter;
        memory.LatestOpenedLootBoxRootPosition = box.Object().Position();
        memory.LatestOpenedLootBoxPosition = destination.Position();
        memory.LatestOpenedLootBoxRightAxis = destination.Right();
        // Raised after the position and axis are stored, since the waiting action relies on them.
        memory.CaseAfterOpenLootBox = true;
        return;
    }
    bot.Sight().SetTransformMode(box.interactionAnchor(), false, false, false);
    bot.NavigationInterface().SetMoveLocation(destination.Position(), 0.2f, false);
}

void OpenLootBoxAction::OnExitToActionInternal(IActionBase*) {
    BotAI& bot = Bot();
    m_reservation.Release();
    bot.ControlDump().Snapshot().sprint = false;
    bot.Sight().SetDefaultMode(true);
    bot.NavigationInterface().StopMoving();
    m_destroySubAction.Reset();
}

void WaitSpawnItemsFromLootBoxAction::InitInternal() {
    BotAI& bot = Bot();
    m_inertiaTime = 0.6f;
    bot.SightSensor().ScanNonRoutine(true);
    bot.NavigationInterface().StopMoving();
    m_sideStepsLeft = k_sideSteps;
    m_aligned = false;
    // The first side is drawn at random, and each later step takes the opposite one.
    m_positiveSide = Rng().Value() >= 0.5f;
}

// Extends the line from the approach point through the box's root by 10000 units, so the look
// hardly turns while the bot steps sideways. With the approach point at the origin and the root at
// (2, 0, 0), it gives (10000, 0, 0). If the two points nearly coincide, the direction becomes zero
// instead of dividing by a tiny length.
Vector3 WaitSpawnItemsFromLootBoxAction::SightPoint() const {
    const BotMemory& memory = Bot().Memory();
    const Vector3 toRoot = memory.LatestOpenedLootBoxRootPosition - memory.LatestOpenedLootBoxPosition;
    const float length = toRoot.Length();
    const Vector3 direction = length < 0.00001f ? Vector3{0, 0, 0} : toRoot / length;
    return memory.LatestOpenedLootBoxPosition + direction * 10000.0f;
}

// Steps are measured from the box's approach point, not from the bot, so with an axis of (1, 0, 0)
// they swing between 0.8 and -0.8 instead of drifting away. The height is taken from the bot
// before the point is moved to a navigable place.
Vector3 WaitSpawnItemsFromLootBoxAction::SideStepDestination() const {
    BotAI& bot = Bot();
    const BotMemory& memory = bot.Memory();
    const Vector3 offset =
        memory.LatestOpenedLootBoxRightAxis * (m_positiveSide ? k_sideStepLength : -k_sideStepLength);
    Vector3 point = memory.LatestOpenedLootBoxPosition + offset;
    point.y = bot.Root().Position().y + offset.y;
    return bot.NavigationInterface().FindNearestNavigableLocation(point, 1);
}

void WaitSpawnItemsFromLootBoxAction::ExecuteInternal(float) {
    BotAI& bot = Bot();
    // While the bot is in the air no step is ordered or counted.
    if (!bot.CharacterHandler().Movement().IsGrounded())
        return;
    // Reached on the next grounded frame after the last side step is ordered. Lowering the flag is
    // what tells the planners that the wait is over.
    if (m_sideStepsLeft <= 0) {
        bot.Memory().CaseAfterOpenLootBox = false;
        return;
    }
    INavigationInterface& navigation = bot.NavigationInterface();
    if (navigation.IsFollowingPath())
        return;
    bot.Sight().SetPosMode(SightPoint());
    // The bot first lines up with the approach point, which doesn't count as one of the three side
    // steps.
    if (!m_aligned) {
        navigation.SetMoveLocation(bot.Memory().LatestOpenedLootBoxPosition, 0.2f, false);
        m_aligned = true;
        return;
    }
    navigation.SetMoveLocation(SideStepDestination(), 0.2f, false);
    m_positiveSide = !m_positiveSide;
    --m_sideStepsLeft;
}

void WaitSpawnItemsFromLootBoxAction::OnExitToActionInternal(IActionBase*) {
    m_sideStepsLeft = 0;
    Bot().Sight().SetDefaultMode(true);
    Bot().NavigationInterface().StopMoving();
}

} // namespace game
