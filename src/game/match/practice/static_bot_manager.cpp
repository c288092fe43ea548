/*
 * Hands out the places of a practice level to its bots. Bots are first counted and given a
 * starting pose, then added, and PostSpawnBotsStage gives each a place of its own and hooks up its
 * revival. Each later death leads through a delay back to PlaceAndRevive, which draws among the
 * places that no other bot holds.
 */
#include "game/match/practice/static_bot_manager.h"

#include "game/character/core/api/character_handler.h"
#include "game/match/api/training_bot_mover.h"
#include "game/match/practice/static_bot_strafe_area.h"
#include "game/match/shortcuts.h"

namespace game {
namespace {

SpawnPose PoseAt(const Transform& place) {
    // A place with a strafe area yields a random point on its line; a plain one yields its own
    // position.
    const auto* area = place.Object().Find<StaticBotStrafeArea>();
    return {area ? area->GetRandomPos() : place.Position(), place.Rotation()};
}

} // namespace

void StaticBotManager::Describe(Fields& fields) {
    fields.Optional("spawnStrafeAreas", m_strafing.places);
    fields.Optional("spawnStaticAreas", m_standing.places);
    fields.Optional("strafeBotsCount", m_strafing.botsCount);
    fields.Optional("staticBotsCount", m_standing.botsCount);
    fields.Optional("delayReviveBot", m_delayReviveBot);
    fields.Optional("autoRevive", m_autoRevive);
}

void StaticBotManager::OnCreate() {
    if (RunningMode())
        Gameplay().staticBotManager = this;
}

int StaticBotManager::BotsToSpawnCount(TrainingBotKind kind) const {
    const Group& group = GroupOf(kind);
    // Three bots wanted on two places gives 2. PlaceAndRevive relies on this limit to find a free
    // place.
    return std::min(group.botsCount, static_cast<int>(group.places.size()));
}

SpawnPose StaticBotManager::GetSpawnPosRotByIndex(TrainingBotKind kind, int index) const {
    const Group& group = GroupOf(kind);
    // The index wraps round, so index 5 with three places uses place 2. The group must have a
    // place, which holds for indices below BotsToSpawnCount.
    return PoseAt(*group.places[index % group.places.size()]);
}

void StaticBotManager::AddBot(TrainingBotKind kind, ICharacterHandler& bot) {
    m_bots.push_back({&bot, kind});
}

void StaticBotManager::PostSpawnBotsStage() {
    // The handler captures the index and not a reference, which would dangle if m_bots grew and
    // moved its elements.
    for (std::size_t index = 0; index < m_bots.size(); ++index) {
        Bot& bot = m_bots[index];
        if (m_autoRevive && bot.character)
            bot.character->Stats().OnDeathInfoEvent.Add(this, [this, index] { Start(ReviveAfterDelay(index)); });
        PlaceAndRevive(bot);
    }
}

Sequence StaticBotManager::ReviveAfterDelay(std::size_t botIndex) {
    co_await RealSeconds(m_delayReviveBot);
    PlaceAndRevive(m_bots[botIndex]);
}

void StaticBotManager::PlaceAndRevive(Bot& bot) {
    if (!bot.character)
        return;
    // With its own given up, and never more bots than places, one is always free.
    bot.place = nullptr;
    // This is a copy, so erasing from it leaves the group whole. With places A, B and C and
    // another bot on B, the draw is between A and C, and the bot's previous place may come up
    // again.
    std::vector<Ref<Transform>> free = GroupOf(bot.kind).places;
    for (const Bot& other : m_bots)
        std::erase(free, other.place.Get());
    bot.place = Rng().Pick(free);

    const SpawnPose pose = PoseAt(*bot.place);
    bot.character->Teleport(pose.position, pose.rotation);
    // The mover forgets its area at death, so it needs one again at each placement. A place
    // without an area passes null, and the bot stands still.
    if (TrainingBotMover* mover = bot.character->TrainingBotMover())
        mover->OnUpdateStrafeArea(bot.place->Object().Find<StaticBotStrafeArea>());
    // Revived only after the teleport, so it comes to life at the new place.
    bot.character->Stats().TryRevive(/*restoreArmor=*/true, /*fromRPC=*/true);
}

} // namespace game
