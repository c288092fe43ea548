#pragma once

#include "game/match/api/game_mode_enums.h"

namespace platform {
class AudioClip;
class Sprite;
} // namespace platform

namespace game {

struct CharacterInventoryConfig;
struct CharacterStatsConfig;
struct ItemsStorageStartConfig;
struct LevelSettings;
struct WeaponsAmmunitionConfig;

struct LootBoxSpawnerSettings {
    bool spawnEnable = true;
    bool useCustomOverridePlayersCount = false;
    int customOverridePlayersCount = 0;
    /// Which of the level's sets of loot-box points to use.
    int pointsSetId = 0;

    void Describe(Fields& fields);
};

/// What is authored for every mode.
struct GameModeSettings {
    std::string id;
    std::string modeNameKey = "GameModeName";
    const Sprite* modePreview = nullptr;
    bool showModeNameOnLoader = false;
    /// The first is the default.
    std::vector<const LevelSettings*> levels;
    LootBoxSpawnerSettings lootBoxSpawnerSettings;

    const CharacterStatsConfig* characterStatsConfig = nullptr;
    const CharacterInventoryConfig* characterInventoryConfig = nullptr;
    const ItemsStorageStartConfig* characterStartItemsInStorage = nullptr;
    /// What comes with a weapon chosen at a respawn.
    const WeaponsAmmunitionConfig* weaponsAmmunition = nullptr;

    const AudioClip* onSlowMotionSound = nullptr;
    const AudioClip* onTimerStartSound = nullptr;
    const AudioClip* onBeforeToSkydiveSound = nullptr;
    const AudioClip* onModeStartSound = nullptr;
    const AudioClip* onGameStartSound = nullptr;
    const AudioClip* on30SecondsLeftSound = nullptr;
    const AudioClip* onFirstKillSound = nullptr;
    std::vector<const AudioClip*> onOneEnemyLeftSounds;
    std::vector<const AudioClip*> onVictorySounds;
    std::vector<const AudioClip*> onDefeatSounds;
    const AudioClip* onPreFinishMatchMusic = nullptr;
    const AudioClip* onTimerStartMusic = nullptr;

    EGameModeModificator gameModeModificator = EGameModeModificator::PVP;
    EGameModeSkydivingMode skydivingMode = EGameModeSkydivingMode::Supported;
    bool infinityAmmoMode = false;
    bool fallDamage = true;
    bool fillRoomByBots = false;
    bool replaceDisconnectedUsersByBots = false;
    /// The match opens on the choice of a weapon instead of the HUD.
    bool useStartSelectionWeapon = false;
    bool dropMedKitOnDeath = false;
    bool dropArmorKitOnDeath = false;
    bool dropAmmoOnDeath = false;
    bool showVersusScreen = false;

    std::string ModeNameLocalized() const;
    /// Practice and the tutorial are played alone, and leave the profile as it is.
    bool IsTraining() const {
        return gameModeModificator == EGameModeModificator::Practice ||
               gameModeModificator == EGameModeModificator::Tutorial;
    }

    void Describe(Fields& fields);
};

} // namespace game
