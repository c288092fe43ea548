/*
 * Brings the clients of a room to the same starting point: level loaded, teams and ids given, loot
 * boxes placed, characters and bots spawned. Run goes through the steps in order, and they wait by
 * polling shared state frame by frame. Whoever is master at that moment does the shared work, so
 * the role is asked anew on each turn. m_charactersSlots links two steps: DistributeOnce fills it,
 * and SpawnBots takes the bots' places from it.
 */
#include "game/match/setup/match_setup.h"

#include "game/app/api/graphics_warmup.h"
#include "game/character/core/api/character_handler.h"
#include "game/data/api/character_data.h"
#include "game/match/modes/base/gm_base.h"
#include "game/match/own_party.h"
#include "game/match/practice/static_bot_manager.h"
#include "game/match/setup/character_spawner.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/networking_player.h"
#include "game/multiplayer/api/networking_room.h"
#include "game/world/api/loot_box_spawner.h"
#include "game/world/api/pickups_visual_pool.h"

namespace game {
namespace {

// How long the master waits for the others before it kicks those who have not got there.
constexpr double k_secondsToLoadLevel = 8;
constexpr double k_secondsToGetIds = 5;
constexpr double k_secondsToSpawn = 5;
/// A master who took over after the distribution knows no slots, so the announced bots may never come.
constexpr double k_secondsForBotRecords = 5;

Lineup LineupOf(const Room& room, bool withBots) {
    // Bots take the free places: 8 places and 5 players give 3, and a room over its limit gives 0.
    Lineup lineup{.players = room.Players(),
                  .bots = withBots ? std::max(room.MaxPlayers() - room.PlayerCount(), 0) : 0,
                  .places = room.MaxPlayers()};
    // The party is collected on its host's client; under another master the list stays empty and
    // its members are drawn singly.
    for (Player* player : room.Players())
        if (OwnParty::IsHost() && OwnParty::IsMember(player->UserId()))
            lineup.party.push_back(player);
    return lineup;
}

/// A model of each weapon, kit and glider that the match's characters carry, one for each template, for the warm-up.
std::vector<const GameObject*> CarriedItemModels() {
    std::vector<std::pair<std::string_view, const GameObject*>> carried;
    for (const CharacterData* record : Gameplay().CharactersData())
        if (ICharacterHandler* character = record->characterHandler.Get(); character && !character->IsDestroyed())
            character->CollectCarriedItemModels(carried);
    std::vector<std::string_view> names;
    std::vector<const GameObject*> models;
    // Keeps the first model of each name, so two characters with the same weapon add one model.
    for (const auto& [name, model] : carried)
        if (std::ranges::find(names, name) == names.end()) {
            names.push_back(name);
            models.push_back(model);
        }
    return models;
}

// Needs a slot with an owner. On that player's own client TrySpawnLocalPlayer reads these values
// back.
void Publish(const CharacterSlot& slot) {
    NetworkingPlayer::SetId(*slot.owner, slot.id);
    NetworkingPlayer::SetTeam(*slot.owner, slot.team);
    NetworkingPlayer::SetInTeamId(*slot.owner, slot.idInTeam);
}

void KickThoseWhoHaveNot(bool (*isReachedBy)(const Player&)) {
    Room& room = *Net().CurrentRoom();
    // Loops over a copy, as a kick may change the room's list meanwhile.
    for (const Player* player : std::vector(room.Players()))
        if (!player->IsLocal() && !isReachedBy(*player))
            room.Kick(*player);
}

} // namespace

Sequence MatchSetup::Run() {
    for (const auto step :
         {&MatchSetup::WaitForLevelLoaded, &MatchSetup::WaitAndPreparePlayersData,
          &MatchSetup::WaitOrSpawnLootBoxesIfNeed, &MatchSetup::TrySpawnLocalPlayersAndWaitRemotePlayers}) {
        if (!IsExiting())
            co_await (this->*step)();
    }
}

bool MatchSetup::IsExiting() {
    return m_mode.IsRequestForceExitOrLeavingFromRoom();
}

// Takes the milestone by value: callers return this coroutine after passing a temporary, which
// would be gone by the time the loop resumes.
Sequence MatchSetup::WaitForAll(Milestone milestone) {
    const double deadline = Time::PreciseUnscaledNow() + milestone.patienceSeconds;
    bool hasKicked = false;
    // The exit comes first in the condition, so the room is not looked at once this client is
    // leaving it.
    while (!IsExiting() && !milestone.isReachedByAll(Net().CurrentRoom())) {
        // Called on each frame that this client waits as master, so the work itself must guard
        // against repetition.
        if (Net().IsMasterClient() && milestone.masterWork)
            (this->*milestone.masterWork)();
        // The flag is exchanged last, so a client that becomes master after the deadline still
        // gets its one round of kicks. The loop then runs on until the milestone holds.
        if (Net().IsMasterClient() && Time::PreciseUnscaledNow() >= deadline && !std::exchange(hasKicked, true))
            KickThoseWhoHaveNot(milestone.isReachedBy);
        co_await NextFrame();
    }
}

Sequence MatchSetup::WaitForLevelLoaded() {
    // Must precede the wait, since the milestone asks for this client's flag as well.
    NetworkingPlayer::SetIsLevelLoaded(Net().LocalPlayer(), true);
    return WaitForAll(
        {NetworkingRoom::AllPlayersLevelLoaded, NetworkingPlayer::GetIsLevelLoaded, k_secondsToLoadLevel});
}

Sequence MatchSetup::WaitAndPreparePlayersData() {
    return WaitForAll({NetworkingRoom::AllPlayersJoiningToTeam, NetworkingPlayer::TeamAndIDsIsReady, k_secondsToGetIds,
                       &MatchSetup::DistributeOnce});
}

void MatchSetup::DistributeOnce() {
    if (std::exchange(m_joinPlayersToTeamsRequested, true))
        return;
    m_charactersSlots = m_mode.Distribute(LineupOf(*Net().CurrentRoom(), m_mode.fillRoomByBots));
    // Bots have no player to carry their ids, so their slots stay on this client until SpawnBots
    // uses them.
    for (const CharacterSlot& slot : m_charactersSlots)
        if (!slot.IsBot())
            Publish(slot);
}

Sequence MatchSetup::WaitOrSpawnLootBoxesIfNeed() {
    const LootBoxSpawnerSettings& settings = m_mode.lootBoxSpawnerSettings;
    const Ref<ILootBoxSpawner> spawner = Gameplay().lootBoxSpawner;
    if (!settings.spawnEnable || !spawner)
        co_return;
    // Set on whichever client gets here, master or not, so one that takes over the role later
    // spawns with the same settings.
    if (settings.useCustomOverridePlayersCount)
        spawner->SetOverridePlayersCount(settings.customOverridePlayersCount);
    spawner->SetSpawnPointsSet(settings.pointsSetId);

    while (!IsExiting() && !spawner->LotBoxesSpawned()) {
        // The pending check keeps the request from being repeated on the frames until the boxes
        // are there.
        if (Net().IsMasterClient() && !spawner->SpawnIsPendingByMasterClient())
            spawner->SpawnRandomLootBoxes();
        co_await NextFrame();
    }
}

Sequence MatchSetup::TrySpawnLocalPlayersAndWaitRemotePlayers() {
    // Without a character of its own this client cannot take part, so it leaves the match.
    if (!CharacterSpawner::TrySpawnLocalPlayer(m_mode)) {
        Runner().TryForceExitFromCurrentGame();
        co_return;
    }
    if (IPickupsVisualPool::Instance())
        IPickupsVisualPool::Instance()->InitPools();

    co_await WaitForAll({NetworkingRoom::AllPlayersPrefabInstantiated, NetworkingPlayer::GetIsPlayerPrefabInstantiated,
                         k_secondsToSpawn});
    if (m_mode.SpawnsBotsAtStart()) {
        // False, because PrepareGameplayData is called below, after the wait for the bots'
        // records.
        co_await SpawnAndInitBots(false);
        co_await WaitForBotRecords();
    }
    if (IsExiting())
        co_return;

    Gameplay().PrepareGameplayData();
    if (IPickupsVisualPool::Instance())
        IPickupsVisualPool::Instance()->PrecacheWeaponsPools();
    if (GraphicsWarmup::Instance())
        co_await GraphicsWarmup::Instance()->WarmupProcessing(CarriedItemModels());
}

Sequence MatchSetup::WaitForBotRecords() {
    const double deadline = Time::PreciseUnscaledNow() + k_secondsForBotRecords;
    co_await Until([this, deadline] {
        const auto isBot = [](const auto& record) { return record->isSpawnedAsBot; };
        // Asked anew on each poll. With 3 bots announced and 2 arrived, the wait lasts until the
        // third comes or 5 seconds are over.
        const int announced = NetworkingRoom::GetAdditivePlayersCount(Net().CurrentRoom());
        return IsExiting() || std::ranges::count_if(Gameplay().CharactersData(), isBot) >= announced ||
               Time::PreciseUnscaledNow() >= deadline;
    });
}

Sequence MatchSetup::SpawnAndInitBots(bool initGameplayData) {
    bool hasSpawned = false;
    while (!IsExiting() && !NetworkingRoom::GetBotsSpawned(Net().CurrentRoom())) {
        // The local flag keeps this client from spawning twice while its write to the room is not
        // yet visible; the others stay in the loop until it is.
        if (Net().IsMasterClient() && !std::exchange(hasSpawned, true))
            co_await SpawnBots();
        // Also when the first write was lost with the connection.
        if (hasSpawned)
            NetworkingRoom::SetBotsSpawned(Net().CurrentRoom(), true);
        co_await NextFrame();
    }
    if (initGameplayData && !IsExiting())
        Gameplay().PrepareGameplayData();
}

Sequence MatchSetup::SpawnBots() {
    // The exit check ends the wait if the local player's record never comes.
    co_await Until([this] { return IsExiting() || Gameplay().LocalUserCharacterData(); });
    if (IsExiting())
        co_return;
    for (const CharacterSlot& slot : m_charactersSlots)
        if (slot.IsBot())
            CharacterSpawner::TrySpawnDynamicBot(m_mode, slot);

    const Ref<StaticBotManager> manager = Gameplay().staticBotManager;
    if (!manager || !m_mode.TryGetGameModeWithBotsSettings())
        co_return;
    SpawnTrainingBots();
    co_await NextFrame();
    manager->PostSpawnBotsStage();
}

void MatchSetup::SpawnTrainingBots() {
    constexpr int k_firstTrainingBotId = 2;

    StaticBotManager& manager = *Gameplay().staticBotManager;
    // Continues after the ids of the slots, from 2 at the least: one slot makes 2 the first id,
    // five slots make it 5.
    int nextId = std::max(k_firstTrainingBotId, static_cast<int>(m_charactersSlots.size()));
    for (const TrainingBotKind kind : {TrainingBotKind::Strafing, TrainingBotKind::Standing}) {
        for (int index = 0; index < manager.BotsToSpawnCount(kind); ++index) {
            const SpawnPose pose = manager.GetSpawnPosRotByIndex(kind, index);
            // The id is used up even if the spawn fails, which leaves a gap but no duplicate.
            if (ICharacterHandler* bot =
                    CharacterSpawner::TrySpawnStaticBot(m_mode, static_cast<int8_t>(nextId++), pose))
                manager.AddBot(kind, *bot);
        }
    }
}

} // namespace game
