/*
 * Gathers the game's authored settings in one asset: links, scene names, network and drop timings,
 * the regions and game modes, and pointers to the configuration of each subsystem. Code reaches it
 * through Game::Config() as IConfig, which is const, so readers share one copy that they cannot
 * reassign. Init has to run before the look-ups that it builds are used.
 */
#pragma once

#include "game/core/prelude.h"
#include "platform/audio/audio_clip.h"

namespace game {

// Declared by name alone, which is enough for the pointers below and keeps this widely used header
// light. A source file that reads through one of them has to include that type's own header.
class GM_Base;
class IGameMode;
struct AiDifficultyConfig;
struct AiSensorsConfig;
struct BoosterSystemConfig;
struct BuildSystemConfig;
struct CardsSystemConfig;
struct DailyRewardDisplayGraphicsConfig;
struct DailyRewardMonthConfig;
struct DailyTasksSystemConfig;
struct DefaultSectorsConfig;
struct EntityLibaryConfig;
struct GameActionsListenerConfig;
struct GamepadConfigs;
struct GraphicsQualityConfig;
struct IdPackerConfig;
struct ImageCacheConfig;
struct InputManagerConfig;
struct InventorySlotsColorsConfig;
struct LeaguesSystemConfig;
struct LootBoxesConfig;
struct RarityConfig;
struct RegionInformation;
struct RemoteConfigDefaultData;
struct StoreProductsConfig;
struct UIManagerConfig;
struct UserResourcesConfig;

/// The root of the authored configuration, the asset "Config".
struct Config final : DataAsset {
    std::string contactUs;
    std::string gamesUrl;
    std::string googlePlayDeveloperUrl;
    std::string appStoreDeveloperUrl;
    std::string privacyPolicyUrl;
    std::string termsOfUseUrl;
    std::string socialNetworkDiscordUrl;
    std::string socialNetworkInstagramUrl;
    std::string socialNetworkYouTubeUrl;
    std::string socialNetworkTikTokUrl;

    std::string launcherScene;
    std::string lobbyScene;
    std::string defaultCharacterId;
    int maxHitScoreDisplays = 5;
    /// Messages, and state updates, a second.
    int networkSendRate = 20;
    // At the defaults a state update is due about every 33 ms (1000 / 30) and messages every 50 ms
    // (1000 / 20).
    int networkSerializeSendRate = 30;
    bool weaponAutoReloading = false;
    /// Seconds before a dropped item can be picked up, and before it vanishes.
    float interactDelayCharDrop = 1;
    // Keep the lifetimes above the pick-up delay, or an item vanishes before anyone can take it:
    // with 1 and 30, a manual drop can be taken for 29 seconds.
    float liveDurManualDrop = 30;
    float liveDurDeathmatchDrop = 10;

    std::vector<const RegionInformation*> regions;
    /// The order is protocol. A mode keeps its match's state, so these are not const.
    std::vector<GM_Base*> gameModes;
    // IAudioManager::PlaySound plays a clip by its name, so a clip passed to it from here must
    // also be in the audio list.
    std::vector<const AudioClip*> onKillMessages;
    std::vector<const AudioClip*> onKillHeadshotMessages;

    // These start null, so a Config built by hand, as in a test, needs the ones that its code
    // reads to be set first.
    const GraphicsQualityConfig* graphicsQualityConfig = nullptr;
    const UIManagerConfig* uiConfig = nullptr;
    const IdPackerConfig* idPackerConfig = nullptr;
    const RemoteConfigDefaultData* remoteConfigDefaultData = nullptr;
    const EntityLibaryConfig* entityLibary = nullptr;
    const GameActionsListenerConfig* gameActionsListenerConfig = nullptr;
    const InputManagerConfig* inputManagerConfig = nullptr;
    const GamepadConfigs* gamepadConfig = nullptr;
    const BuildSystemConfig* buildSystemConfig = nullptr;
    const AiDifficultyConfig* aiDifficultyConfig = nullptr;
    const AiSensorsConfig* aiSensorsConfig = nullptr;
    const InventorySlotsColorsConfig* inventorySlotsColorsConfig = nullptr;
    const RarityConfig* rarityConfig = nullptr;
    const CardsSystemConfig* cardsSystemConfig = nullptr;
    const LootBoxesConfig* lootBoxesConfig = nullptr;
    const LeaguesSystemConfig* leaguesSystemConfig = nullptr;
    const DailyTasksSystemConfig* dailyTasksSystemConfig = nullptr;
    const UserResourcesConfig* userResourcesConfig = nullptr;
    const StoreProductsConfig* storeProductsConfig = nullptr;
    const DefaultSectorsConfig* defaultSectorsConfig = nullptr;
    const ImageCacheConfig* imageCacheConfig = nullptr;
    const DailyRewardMonthConfig* dailyRewardMonthConfig = nullptr;
    const DailyRewardDisplayGraphicsConfig* dailyRewardDisplayGraphicsConfig = nullptr;
    const BoosterSystemConfig* boostersSystemConfig = nullptr;

    /// Builds the look-ups that span several assets. The launcher calls it once.
    void Init() const;

    // The pointer can report a missing mode, the reference below cannot. Both hand out a
    // changeable mode from a const Config, because constness does not reach through the pointers
    // in `gameModes`.
    IGameMode* TryGetGameModeById(std::string_view id) const;
    IGameMode& GetGameModeByIdOrFirst(std::string_view id) const;

    void Describe(Fields& fields) override;
};

using IConfig = const Config;

} // namespace game
