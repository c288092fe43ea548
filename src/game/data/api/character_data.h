#pragma once

#include "game/core/values/observable_value.h"
#include "game/data/api/item_enums.h"
#include "game/multiplayer/api/team.h"

namespace platform {
class NetworkView;
class Player;
} // namespace platform

namespace game {

class ICharacterHandler;
class SyncTimer;
struct ItemConfig;

/// Items with their counts, in the order in which they fill the slots.
using ItemAmounts = std::vector<std::pair<const ItemConfig*, int>>;

struct RepliciedWeaponData {
    std::string weaponId;
    std::string skinId;
};

/// What a character's owner sent along when it spawned.
struct StartCharacterData {
    /// One for each weapon of the catalog, in its order.
    std::vector<RepliciedWeaponData> repliciedWeapons;
    std::string profileId;
    int currentRankId = 0;
    uint8_t currentSkydiveGadgetSkinIdByte = 0;
};

/// A character's record of one match. It outlives the character, until the next match is launched; keep it in a `Ref`.
struct CharacterData final : Tracked {
    static constexpr int64_t k_neverDied = 2'147'483'647;

    /// For a bot, the client that spawned it.
    Ref<Player> owner;
    Ref<NetworkView> networkView;
    /// Null once the character is destroyed.
    Ref<ICharacterHandler> characterHandler;
    /// The entity id of its config.
    std::string characterId;
    /// Unique in the match.
    int16_t id = 0;
    int16_t inTeamId = 0;
    Team team = Team::Unknown;
    std::string nickName;
    bool isLocalUser = false;
    bool isSpawnedAsBot = false;
    StartCharacterData startCharacterData;
    std::vector<Team> enemyTeams;
    /// Given at each spawn, on top of the mode's start items.
    ItemAmounts additiveStartItems;

    bool isDead = false;
    bool isLeftFromActiveMatch = false;
    bool killCamLaunched = false;
    /// Null for a death without a killer, and after a revive.
    Ref<CharacterData> killerCharacterData;
    int64_t deathTimestamp = k_neverDied;
    Vector3 latestWorldPosition{0, 0, 0};
    EWeaponCategory latestWeaponCategory = EWeaponCategory::NoWeapon;
    /// Those whom it has damaged and not yet killed.
    std::vector<Ref<CharacterData>> assistToKillCharacters;

    /// Null after `ClearOwnerReferences`.
    std::unique_ptr<SyncTimer> respawnCooldownTimer;
    float respawnCooldownProgress = 0;
    float spawnProtectionProgress = 0;
    ObservableValue<bool> InWaitingRespawnMode;
    ObservableValue<bool> InWaitingLockRespawnCooldown;
    ObservableValue<bool> InWaitingAutoRespawnCooldown;
    ObservableValue<bool> InSpawnProtectionMode;

    ObservableValue<float> XP;
    ObservableValue<int> Kills;
    ObservableValue<int> Deaths;
    ObservableValue<int> HeadShots;
    ObservableValue<int> CounterMedKitUse;
    ObservableValue<int> CounterArmorKitUse;
    ObservableValue<int> CounterLootBoxOpen;
    ObservableValue<int> CounterEnvDestroyedObjects;
    ObservableValue<float> CounterHealHealth;
    ObservableValue<float> CounterInGameDamage;
    /// In seconds.
    ObservableValue<int> TotalLiveTimeSpentInMatch;

    CharacterData();
    ~CharacterData() override;

    /// Neither dead nor gone.
    bool IsLive() const { return !isDead && !isLeftFromActiveMatch; }
    /// Whether the local user may damage that character, whichever record is asked.
    static bool IsEnemyForMe(const CharacterData& character);
    /// Whom to watch after a death: the killer, or, if that one is dead or gone too, the killer's killer and so on.
    CharacterData* GetRecursiveKillerCharacterData() const;
    /// Drops what belongs to the level, and every listener. The figures stay.
    void ClearOwnerReferences();
};

struct TeamData final : Tracked {
    Team team = Team::Unknown;
    /// From 1.
    int place = 0;
    ObservableValue<int> Score;
    bool allIsDeath = false;
    std::vector<CharacterData*> characters;
};

} // namespace game
