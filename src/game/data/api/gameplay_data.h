#pragma once

#include "game/data/api/character_data.h"
#include "game/match/api/game_mode_enums.h"

namespace platform {
class MeshCollider;
} // namespace platform

namespace game {

class EveryLevelUIController;
class IDamageReceiver;
class ILootBoxSpawner;
class LootBox;
class LootSpawnerListener;
class PlaceInstantiatedHandle;
class SpawnAreas;
class SpawnPoints;
class StaticBotManager;
class TutorialCompas;
enum class BotMode : uint8_t;
enum class CharacterDamageTagDetector : uint8_t;

/// The registry of the current match: its characters, teams and loot boxes, and the level's managers. One serves the
/// whole run. Every listener is dropped when the level unloads; the records stay for the result screens.
class GameplayData final : public Tracked {
public:
    Event<CharacterData&> OnAddedCharacterDataEvent;
    Event<CharacterData&> OnSpawnedLocalUserCharacterEvent;
    Event<CharacterData&> OnDeathCharacterEvent;
    Event<CharacterData&> OnReviveCharacterEvent;
    /// The killed, and the killer.
    Event<CharacterData&, CharacterData&> OnKilledActorByActorEvent;
    Event<CharacterData&, BotMode> OnBotModeChangedEvent;
    Event<CharacterData&> OnLeftRoomCharacterHandlerEvent;
    Event<CharacterData&> OnDestroyCharacterHandlerGameObjectEvent;
    /// The round's number and its result.
    Event<int, EGameModeResult> OnUserRoundResultEvent;
    Event<IDamageReceiver&> OnCurrentWeaponHitEvent;
    Event<PlaceInstantiatedHandle&> OnSetupPlaceEvent;

    ObservableValue<bool> LocalUserCharacterSpawned;
    ObservableValue<int> KillsCounterInMatch;
    ObservableValue<int> CurrentRound;
    ObservableValue<Ref<LootBox>> NearestNotOpenedLootBox;

    // The level's components set these.
    Ref<TutorialCompas> tutorialCompas;
    Ref<EveryLevelUIController> everyLevelUIController;
    Ref<ILootBoxSpawner> lootBoxSpawner;
    Ref<SpawnPoints> spawnPointsMap;
    Ref<SpawnAreas> spawnAreas;
    Ref<StaticBotManager> staticBotManager;
    Ref<MeshCollider> allowedAreaForBuildingCollider;

    bool isRequestedPlayAgain = false;
    EGameModeResult gameModeResult = EGameModeResult::Defeat;
    bool lastMatchIsTeamMode = false;
    EGameModeModificator lastGameModeModificator = EGameModeModificator::PVP;
    /// One entry for each finished round: whether that side won it.
    std::vector<bool> userRoundsResults;
    std::vector<bool> enemyRoundsResults;

    GameplayData();
    ~GameplayData() override;

    /// When a match is launched.
    void Reset();
    /// Once every player and bot has its record.
    void PrepareGameplayData();
    /// When the level starts to unload.
    void ClearOfGameModeRefsAndGameplayData();

    void RegisterCharacterHandler(ICharacterHandler& handler);
    void UnRegisterCharacterHandler(ICharacterHandler& handler);
    /// Null when the character has its record already.
    CharacterData* TryCreateCharacterData(ICharacterHandler& handler);
    /// Enters a record that is filled in, without a character to follow.
    CharacterData& AddCharacterData(std::unique_ptr<CharacterData> record);

    /// A death without a killer. Null, here and below, is a character that this client does not know.
    void OnDiedActor(CharacterData* died, int64_t deathTimestamp);
    void OnKilledActorByActor(CharacterData* killed, CharacterData* killer, CharacterDamageTagDetector tag,
                              int64_t killTimestamp);
    void OnUserRoundResult(int round, EGameModeResult result) const { OnUserRoundResultEvent(round, result); }
    void OnCurrentWeaponHit(IDamageReceiver& receiver) const { OnCurrentWeaponHitEvent(receiver); }

    /// Handlers change these lists: copy one before a loop that raises events.
    const std::vector<Ref<ICharacterHandler>>& Characters() const { return m_characters; }
    /// In the order of their making.
    const std::vector<CharacterData*>& CharactersData() const { return m_charactersData; }
    /// By place.
    const std::vector<TeamData*>& Teams() const { return m_teams; }
    CharacterData* LocalUserCharacterData() const { return m_localUser; }
    /// By match-wide id, until the level unloads.
    CharacterData* TryGetCharacterData(int id) const;
    TeamData* GetTeamData(Team team) const;
    /// -1 when it is absent.
    int GetIndexCharacter(const CharacterData* character) const;
    std::vector<CharacterData*> GetCharactersDataFromTeam(Team team) const;

    int GetUserRoundsResult(bool win) const;
    int GetEnemyRoundsResult(bool win) const;
    int GetCountLiveCharactersInTeam(Team team) const;
    bool AllCharactersIsDeathInTeam(Team team) const { return GetCountLiveCharactersInTeam(team) == 0; }
    int GetLiveCharactersCount() const;
    int GetLiveEnemyCharactersCount(Team myTeam) const;
    /// Those that this client drives.
    int GetCountOfLiveBots() const;
    /// Despite the name, one live bot is enough. It is judged at the start and when a bot mode changes.
    bool AllLiveCharactersIsBots() const { return m_allLiveCharactersIsBots; }

    game::LootSpawnerListener& LootSpawnerListener() const { return *m_lootSpawnerListener; }
    /// Those that can be reached and are still closed.
    const std::vector<Ref<LootBox>>& ActualLootBoxes() const { return m_actualLootBoxes; }
    bool ExistsActualLootBoxes() const { return !m_actualLootBoxes.empty(); }
    void RegisterLootBox(Ref<LootBox> lootBox);
    void UnregisterLootBox(Ref<LootBox> lootBox);
    /// Lists the bot as the box's claimant unless someone holds the box already.
    void ReserveLootBox(Ref<LootBox> lootBox, ICharacterHandler& bot);
    /// Ends the bot's own claim on the box; another bot's claim on it stays.
    void ReleaseLootBox(Ref<LootBox> lootBox, const ICharacterHandler& bot);
    bool LootBoxIsNotReservedByOthers(Ref<LootBox> lootBox, const ICharacterHandler& requestor) const;

private:
    void Follow(ICharacterHandler& handler, CharacterData& record);
    void OnRevived(CharacterData& record);
    void OnLeftRoom(CharacterData& record);
    void OnDestroyed(CharacterData& record);
    void OnBotModeChanged(CharacterData& record, BotMode mode);
    void JudgeWhetherBotsLive();
    void SortTeams();
    void ClearEvents();

    std::vector<std::unique_ptr<Tracked>> m_records;
    std::vector<CharacterData*> m_charactersData;
    std::vector<TeamData*> m_teams;
    std::unordered_map<int, Ref<CharacterData>> m_charactersDataById;
    std::vector<Ref<ICharacterHandler>> m_characters;
    CharacterData* m_localUser = nullptr;
    bool m_allLiveCharactersIsBots = false;

    std::unique_ptr<game::LootSpawnerListener> m_lootSpawnerListener;
    std::vector<Ref<LootBox>> m_actualLootBoxes;
    struct LootBoxClaim {
        Life lootBox;
        Ref<ICharacterHandler> bot;
    };
    /// Few at a time, and their storage is kept for the next claims.
    std::vector<LootBoxClaim> m_lootBoxClaims;
};

} // namespace game
