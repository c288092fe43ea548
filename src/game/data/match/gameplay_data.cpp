/*
 * Holds the state of a running match: the character records, the teams ranked from them, the live
 * handlers, and the loot boxes that bots have claimed. A handler becomes a record through
 * TryCreateCharacterData, which also subscribes to the handler so that its events are passed on as
 * match-wide events carrying the record. Deaths and kills update the record and the team score,
 * and then SortTeams ranks the teams again. Records and teams are owned by m_records, while the
 * other lists only point into it. Teardown comes in two parts: one drops listeners, handlers and
 * scene references, the other drops the records and results.
 */
#include "game/data/api/gameplay_data.h"

#include "game/character/core/api/character_handler.h"
#include "game/core/extensions/extension_array.h"
#include "game/core/haptics/haptic.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/game_actions.h"
#include "game/data/match/running_mode.h"
#include "game/world/api/loot_spawner_listener.h"
#include "platform/rooms/network_view.h"

namespace game {
namespace {

// Counters never fall below zero: a team with a score of 0 that loses a point stays at 0.
void Add(ObservableValue<int>& counter, int amount) {
    counter.Set(std::max(counter.Value() + amount, 0));
}

// A null killer marks a death that nobody caused, which also ends the chain that
// GetRecursiveKillerCharacterData follows.
void MarkDead(CharacterData& died, CharacterData* killer, int64_t timestamp) {
    died.isDead = true;
    died.killerCharacterData = killer;
    died.deathTimestamp = timestamp;
    Add(died.Deaths, 1);
}

bool IsLiveBot(const CharacterData* record) {
    return record->IsLive() && record->characterHandler && record->characterHandler->BotMode() == BotMode::Dynamic;
}

// Copies the handler's identity into the record, so id, team and name remain readable after
// OnDestroyed has cleared characterHandler.
std::unique_ptr<CharacterData> MakeRecord(ICharacterHandler& handler) {
    auto record = std::make_unique<CharacterData>();
    record->characterHandler = &handler;
    record->networkView = &handler.NetworkView();
    record->owner = handler.NetworkView().Owner();
    record->characterId = handler.Config().entityId;
    record->id = handler.Id();
    record->team = handler.Team();
    record->inTeamId = handler.InTeamId();
    record->nickName = handler.NickName();
    record->isLocalUser = handler.IsLocalUser();
    record->isSpawnedAsBot = handler.BotMode() != BotMode::Off;

    const IGameMode* mode = TryGetRunningMode();
    // The random melee weapon is drawn only where the character is a local actor. If no weapon is
    // found, the record simply has no additive start items.
    if (handler.IsLocalActor() && mode && mode->useStartSelectionWeapon)
        if (const WeaponConfig* weapon = Game::Config().entityLibary->TryGetRandomWeapon(EWeaponCategory::Melee))
            record->additiveStartItems = {{weapon, 1}};
    return record;
}

/// The claim on a loot box, if it has one.
template <typename Claims>
auto* FindClaim(Claims& claims, Life lootBox) {
    // The result points into the list itself, so it must not be kept across a call that adds or
    // erases claims.
    const auto found = std::ranges::find(claims, lootBox, [](const auto& claim) { return claim.lootBox; });
    return found == claims.end() ? nullptr : &*found;
}

} // namespace

GameplayData::GameplayData() : m_lootSpawnerListener(std::make_unique<game::LootSpawnerListener>()) {}

GameplayData::~GameplayData() = default;

void GameplayData::Reset() {
    // The pointers into m_records go before m_records itself, so none of these lists is left
    // pointing at freed records or teams.
    m_localUser = nullptr;
    m_charactersData.clear();
    m_teams.clear();
    m_records.clear();
    gameModeResult = EGameModeResult::Defeat;
    userRoundsResults.clear();
    enemyRoundsResults.clear();
    KillsCounterInMatch.Set(0);
    CurrentRound.Set(0);
}

// Needs the records to be in place, since enemy teams are gathered from those present at the call.
// With teams A, A, B and C, both records of A get B and C, each once. A second call adds no
// duplicates.
void GameplayData::PrepareGameplayData() {
    for (CharacterData* record : m_charactersData)
        for (const CharacterData* other : m_charactersData)
            if (other->team != record->team && !ExtensionArray::Contains(record->enemyTeams, other->team))
                record->enemyTeams.push_back(other->team);
    JudgeWhetherBotsLive();
}

// Cuts the ties to the match scene but leaves m_charactersData, m_teams and the round results in
// place, so they can be read until Reset.
void GameplayData::ClearOfGameModeRefsAndGameplayData() {
    for (CharacterData* record : m_charactersData)
        record->ClearOwnerReferences();
    // Listeners are removed before the values below are set back, so the resets do not reach them.
    ClearEvents();
    LocalUserCharacterSpawned.SetValue(false);
    NearestNotOpenedLootBox.SetValue(nullptr);

    tutorialCompas = nullptr;
    everyLevelUIController = nullptr;
    lootBoxSpawner = nullptr;
    spawnPointsMap = nullptr;
    spawnAreas = nullptr;
    m_lootSpawnerListener->Clear();
    m_lootBoxClaims.clear();
    m_actualLootBoxes.clear();
    m_characters.clear();
    m_charactersDataById.clear();
    m_allLiveCharactersIsBots = false;
}

void GameplayData::ClearEvents() {
    // The list is kept by hand: an event that is missing here keeps its listeners when the match
    // is torn down.
    const std::initializer_list<EventBase*> events{&OnAddedCharacterDataEvent,
                                                   &OnSpawnedLocalUserCharacterEvent,
                                                   &OnDeathCharacterEvent,
                                                   &OnReviveCharacterEvent,
                                                   &OnKilledActorByActorEvent,
                                                   &OnBotModeChangedEvent,
                                                   &OnLeftRoomCharacterHandlerEvent,
                                                   &OnDestroyCharacterHandlerGameObjectEvent,
                                                   &OnUserRoundResultEvent,
                                                   &OnCurrentWeaponHitEvent,
                                                   &OnSetupPlaceEvent,
                                                   &LocalUserCharacterSpawned.OnChangedEvent,
                                                   &KillsCounterInMatch.OnChangedEvent,
                                                   &CurrentRound.OnChangedEvent,
                                                   &NearestNotOpenedLootBox.OnChangedEvent};
    std::ranges::for_each(events, &EventBase::Clear);
}

void GameplayData::RegisterCharacterHandler(ICharacterHandler& handler) {
    if (!ExtensionArray::Contains(m_characters, &handler))
        m_characters.emplace_back(&handler);
}

void GameplayData::UnRegisterCharacterHandler(ICharacterHandler& handler) {
    // Also sweeps out entries that have become null, so the list does not fill up with handlers
    // that are gone.
    std::erase_if(m_characters, [&](const ICharacterHandler* listed) { return !listed || listed == &handler; });
}

// Makes at most one record for a handler and returns null if it already has one. A record whose
// handler was destroyed no longer matches, because OnDestroyed cleared its pointer.
CharacterData* GameplayData::TryCreateCharacterData(ICharacterHandler& handler) {
    const auto isOfHandler = [&](const CharacterData* record) { return record->characterHandler == &handler; };
    if (std::ranges::any_of(m_charactersData, isOfHandler))
        return nullptr;
    std::unique_ptr<CharacterData> record = MakeRecord(handler);
    // The record keeps its address when the unique_ptr is moved below, so the reference captured
    // by the subscriptions stays valid. Subscribing first means that listeners of the added event
    // find the record already connected.
    Follow(handler, *record);
    return &AddCharacterData(std::move(record));
}

CharacterData& GameplayData::AddCharacterData(std::unique_ptr<CharacterData> owned) {
    CharacterData& record = *owned;
    m_records.push_back(std::move(owned));
    // A team comes into being with its first member, so the lookup after this block cannot return
    // null.
    if (!GetTeamData(record.team)) {
        auto team = std::make_unique<TeamData>();
        team->team = record.team;
        m_teams.push_back(team.get());
        m_records.push_back(std::move(team));
    }
    GetTeamData(record.team)->characters.push_back(&record);
    m_charactersData.push_back(&record);
    // If two records share an id, the later one takes over the lookup by id, while both stay in
    // the lists.
    m_charactersDataById[record.id] = &record;

    // The lists and m_localUser are filled before any event is raised, so a listener can already
    // look the record up.
    if (record.isLocalUser) {
        m_localUser = &record;
        LocalUserCharacterSpawned.Set(true);
        OnSpawnedLocalUserCharacterEvent(record);
        // A record can be added without a handler; the haptic call is then left out.
        if (record.characterHandler)
            Game::CoreHandle().Haptic().OnSpawnedLocalCharacter(record);
    }
    OnAddedCharacterDataEvent(record);
    return record;
}

/// The record owns these handlers, so they end with it.
void GameplayData::Follow(ICharacterHandler& handler, CharacterData& record) {
    handler.Stats().OnReviveEvent.Add(&record, [this, &record] { OnRevived(record); });
    // This only passes the event on. The death flag, counters and scores are changed by
    // OnDiedActor and OnKilledActorByActor.
    handler.Stats().OnDeathInfoEvent.Add(&record, [this, &record] { OnDeathCharacterEvent(record); });
    handler.OnLeftRoomEvent.Add(&record, [this, &record] { OnLeftRoom(record); });
    handler.OnDestroyEvent.Add(&record, [this, &record] { OnDestroyed(record); });
    handler.OnBotModeChangedEvent.Add(
        &record, [this, &record](ICharacterHandler&, BotMode mode) { OnBotModeChanged(record, mode); });
}

void GameplayData::OnRevived(CharacterData& record) {
    record.killerCharacterData = nullptr;
    OnReviveCharacterEvent(record);
    // In a mode with rounds, a revival can change whether a whole team is dead, which is the first
    // ranking key.
    if (const IGameMode* mode = TryGetRunningMode(); mode && mode->IsGameModeIsRounds())
        SortTeams();
}

// Marks a character as gone from the match, unless the mode is missing or shutting down. Once the
// end of the game has been detected, only a dead character is still marked.
void GameplayData::OnLeftRoom(CharacterData& record) {
    const IGameMode* mode = TryGetRunningMode();
    // A winner who leaves stays the winner.
    if (!mode || mode->State() == EGameModeState::DeInit || (mode->DetectedEndGameCase.Value() && !record.isDead))
        return;
    record.isLeftFromActiveMatch = true;
    // Ranking comes after the flag and before the event, so listeners read places that are up to
    // date.
    SortTeams();
    OnLeftRoomCharacterHandlerEvent(record);
}

void GameplayData::OnDestroyed(CharacterData& record) {
    // Listeners are told while characterHandler is still set, so they can use it one last time.
    OnDestroyCharacterHandlerGameObjectEvent(record);
    record.characterHandler = nullptr;
}

void GameplayData::OnBotModeChanged(CharacterData& record, BotMode mode) {
    OnBotModeChangedEvent(record, mode);
    JudgeWhetherBotsLive();
}

void GameplayData::JudgeWhetherBotsLive() {
    // The flag is true as soon as one live dynamic bot other than the local user is found, and
    // false when there are no records.
    m_allLiveCharactersIsBots = std::ranges::any_of(
        m_charactersData, [](const CharacterData* record) { return IsLiveBot(record) && !record->isLocalUser; });
}

void GameplayData::OnDiedActor(CharacterData* died, int64_t deathTimestamp) {
    if (!died)
        return;
    MarkDead(*died, nullptr, deathTimestamp);
    // A death without a killer costs the team a point. The lookup relies on AddCharacterData
    // having created the team of this record.
    Add(GetTeamData(died->team)->Score, -1);
    SortTeams();
}

// Without a killer this becomes a plain death: no kill is counted and no kill event is raised.
// With a killer, the killer's team gains a point, and the event comes last so that listeners see
// the new scores, places and counters.
void GameplayData::OnKilledActorByActor(CharacterData* killed, CharacterData* killer, CharacterDamageTagDetector tag,
                                        int64_t killTimestamp) {
    if (!killed || !killer)
        return OnDiedActor(killed, killTimestamp);
    MarkDead(*killed, killer, killTimestamp);
    Add(GetTeamData(killer->team)->Score, 1);
    SortTeams();
    Add(KillsCounterInMatch, 1);
    Add(killer->Kills, 1);
    if (tag == CharacterDamageTagDetector::PlayerBodyHead)
        Add(killer->HeadShots, 1);
    if (killer->isLocalUser)
        GameActionKillData::Create(killed, killer, tag).Send();
    OnKilledActorByActorEvent(*killed, *killer);
}

// Ranks the teams and numbers their places from 1. Teams with someone alive come first, then
// higher scores, then the earlier place, then the team value. For example, with A alive on 2, B
// alive on 5 and C all dead on 9, the order is B, A, C.
void GameplayData::SortTeams() {
    const IGameMode* mode = TryGetRunningMode();
    // In a DM mode allIsDeath is not recomputed here, so deaths do not change that key.
    if (!mode || !mode->IsGameModeIsDM())
        for (TeamData* team : m_teams)
            team->allIsDeath = AllCharactersIsDeathInTeam(team->team);
    std::ranges::sort(m_teams, {}, [](const TeamData* team) {
        // The score is negated because the sort is ascending. The earlier place keeps tied teams
        // in their order, which std::ranges::sort alone does not promise.
        return std::tuple(team->allIsDeath, -team->Score.Value(), team->place, team->team);
    });
    int place = 0;
    for (TeamData* team : m_teams)
        team->place = ++place;
}

CharacterData* GameplayData::TryGetCharacterData(int id) const {
    const auto found = m_charactersDataById.find(id);
    return found == m_charactersDataById.end() ? nullptr : found->second.Get();
}

TeamData* GameplayData::GetTeamData(Team team) const {
    const auto found = std::ranges::find(m_teams, team, &TeamData::team);
    return found == m_teams.end() ? nullptr : *found;
}

int GameplayData::GetIndexCharacter(const CharacterData* character) const {
    return ExtensionArray::IndexOf(m_charactersData, character);
}

std::vector<CharacterData*> GameplayData::GetCharactersDataFromTeam(Team team) const {
    const TeamData* data = GetTeamData(team);
    return data ? data->characters : std::vector<CharacterData*>();
}

// Counts the entries equal to win, so passing false gives the number of rounds not won.
int GameplayData::GetUserRoundsResult(bool win) const {
    return std::count(userRoundsResults.begin(), userRoundsResults.end(), win);
}

int GameplayData::GetEnemyRoundsResult(bool win) const {
    return std::count(enemyRoundsResults.begin(), enemyRoundsResults.end(), win);
}

int GameplayData::GetCountLiveCharactersInTeam(Team team) const {
    const TeamData* data = GetTeamData(team);
    return data ? std::ranges::count_if(data->characters, &CharacterData::IsLive) : 0;
}

int GameplayData::GetLiveCharactersCount() const {
    return std::ranges::count_if(m_charactersData, &CharacterData::IsLive);
}

// Counts the live characters of all other teams together: with 10 alive and 3 of them in myTeam,
// the result is 7. A team without data counts as 0.
int GameplayData::GetLiveEnemyCharactersCount(Team myTeam) const {
    return GetLiveCharactersCount() - GetCountLiveCharactersInTeam(myTeam);
}

int GameplayData::GetCountOfLiveBots() const {
    return std::ranges::count_if(m_charactersData, [](const CharacterData* record) {
        // IsLiveBot has to come first, since it checks that the handler read after it is not null.
        return IsLiveBot(record) && record->characterHandler->IsLocalActor();
    });
}

void GameplayData::RegisterLootBox(Ref<LootBox> lootBox) {
    if (lootBox && !ExtensionArray::Contains(m_actualLootBoxes, lootBox.Get()))
        m_actualLootBoxes.push_back(lootBox);
}

void GameplayData::UnregisterLootBox(Ref<LootBox> lootBox) {
    std::erase_if(m_actualLootBoxes, [&](const LootBox* listed) { return !listed || listed == lootBox.Get(); });
}

// The first bot to ask gets the box. If another bot still holds the claim, nothing changes and the
// caller is not told, so LootBoxIsNotReservedByOthers is the way to find out.
void GameplayData::ReserveLootBox(Ref<LootBox> lootBox, ICharacterHandler& bot) {
    if (!lootBox)
        return;
    LootBoxClaim* claim = FindClaim(m_lootBoxClaims, lootBox.GetLife());
    if (!claim)
        claim = &m_lootBoxClaims.emplace_back(LootBoxClaim{.lootBox = lootBox.GetLife(), .bot = nullptr});
    // A claim whose bot has gone is nobody's.
    if (!claim->bot)
        claim->bot = &bot;
}

void GameplayData::ReleaseLootBox(Ref<LootBox> lootBox, const ICharacterHandler& bot) {
    // Only the bot that holds the claim can release it; a call from another bot leaves it in
    // place.
    std::erase_if(m_lootBoxClaims, [&](const LootBoxClaim& claim) {
        return claim.lootBox == lootBox.GetLife() && claim.bot.Get() == &bot;
    });
}

bool GameplayData::LootBoxIsNotReservedByOthers(Ref<LootBox> lootBox, const ICharacterHandler& requestor) const {
    const LootBoxClaim* claim = FindClaim(m_lootBoxClaims, lootBox.GetLife());
    // A box counts as available when it is unclaimed, when the claiming bot has gone, or when the
    // requestor holds the claim itself.
    return !claim || !claim->bot || claim->bot == &requestor;
}

} // namespace game
