/*
 * Reads the game's root settings from data, finds game modes by id and prepares the id packer.
 * Describe ties each name in the data to a member and marks which ones must be present, and the
 * lookups rely on its check that at least one mode exists. Game::Config loads this asset on first
 * use and hands out the same object from then on. The launcher calls Init on it from its own
 * OnCreate.
 */
#include "game/app/api/config.h"

#include "game/ai/api/ai_configs.h"
#include "game/app/api/graphics_quality_config.h"
#include "game/backend/api/remote_config_data.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/api/gamepad_configs.h"
#include "game/core/network/id_packer_config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/game_actions_listener.h"
#include "game/data/api/inventory_slots_colors_config.h"
#include "game/match/modes/base/gm_base.h"
#include "game/meta/api/boosters.h"
#include "game/meta/api/cards_system.h"
#include "game/meta/api/daily_tasks_config.h"
#include "game/meta/api/leagues_config.h"
#include "game/meta/api/loot_boxes_config.h"
#include "game/meta/api/lucky_wheel.h"
#include "game/meta/api/resource_looks.h"
#include "game/meta/api/store.h"
#include "game/multiplayer/api/region_information.h"
#include "game/ui/framework/api/ui_manager_config.h"
#include "game/world/api/build_system_config.h"

namespace game {

// Gives the packer the library's whole list of item configs. Both references are followed without
// a null check, which rests on Describe marking both as Required.
void Config::Init() const {
    idPackerConfig->Init(entityLibary->allItemsConfigs);
}

IGameMode* Config::TryGetGameModeById(std::string_view id) const {
    // The ids are compared exactly and in list order, so with the modes "a", "b", "b" the id "b"
    // gives the second entry and the third is never reached.
    const auto mode = std::ranges::find(gameModes, id, &GameModeSettings::id);
    // An unknown id is an ordinary outcome here, so callers must be ready for null.
    return mode == gameModes.end() ? nullptr : *mode;
}

IGameMode& Config::GetGameModeByIdOrFirst(std::string_view id) const {
    IGameMode* mode = TryGetGameModeById(id);
    // Calling front() on an empty list is undefined behaviour, so this fallback depends on the
    // check in Describe that gameModes has an entry. The order of the modes in the data therefore
    // matters: the first one is what an unknown id turns into.
    return mode ? *mode : *gameModes.front();
}

void Config::Describe(Fields& fields) {
    // The quoted names are the keys used for the data, so renaming a member is free, while
    // changing a quoted name also means changing the data.
    fields.Optional("contactUs", contactUs);
    fields.Optional("gamesUrl", gamesUrl);
    fields.Optional("googlePlayDeveloperUrl", googlePlayDeveloperUrl);
    fields.Optional("appStoreDeveloperUrl", appStoreDeveloperUrl);
    fields.Optional("privacyPolicyUrl", privacyPolicyUrl);
    fields.Optional("termsOfUseUrl", termsOfUseUrl);
    fields.Optional("socialNetworkDiscordUrl", socialNetworkDiscordUrl);
    fields.Optional("socialNetworkInstagramUrl", socialNetworkInstagramUrl);
    fields.Optional("socialNetworkYouTubeUrl", socialNetworkYouTubeUrl);
    fields.Optional("socialNetworkTikTokUrl", socialNetworkTikTokUrl);

    fields.Required("launcherScene", launcherScene);
    fields.Required("lobbyScene", lobbyScene);
    fields.Required("graphicsQualityConfig", graphicsQualityConfig);
    fields.Required("uiConfig", uiConfig);
    fields.Required("imageCacheConfig", imageCacheConfig);
    fields.Required("remoteConfigDefaultData", remoteConfigDefaultData);
    fields.Optional("defaultCharacterId", defaultCharacterId);
    fields.Optional("maxHitScoreDisplays", maxHitScoreDisplays);
    fields.Optional("networkSendRate", networkSendRate);
    fields.Optional("networkSerializeSendRate", networkSerializeSendRate);
    fields.Optional("weaponAutoReloading", weaponAutoReloading);
    fields.Optional("interactDelayCharDrop", interactDelayCharDrop);
    fields.Optional("liveDurManualDrop", liveDurManualDrop);
    fields.Optional("liveDurDeathmatchDrop", liveDurDeathmatchDrop);
    fields.Required("regions", regions);
    fields.Required("gameModes", gameModes);
    // Has to follow the line that reads gameModes, since before it the list would still be empty.
    fields.Check(!gameModes.empty(), "the game needs a mode");
    fields.Optional("onKillMessages", onKillMessages);
    fields.Optional("onKillHeadshotMessages", onKillHeadshotMessages);

    fields.Required("entityLibary", entityLibary);
    fields.Required("idPackerConfig", idPackerConfig);
    fields.Required("gameActionsListenerConfig", gameActionsListenerConfig);
    fields.Required("inputManagerConfig", inputManagerConfig);
    fields.Required("gamepadConfig", gamepadConfig);
    // Optional, unlike the other configs around it, so code that uses it must allow for its
    // absence.
    fields.Optional("buildSystemConfig", buildSystemConfig);
    fields.Required("inventorySlotsColorsConfig", inventorySlotsColorsConfig);
    fields.Required("rarityConfig", rarityConfig);
    fields.Required("userResourcesConfig", userResourcesConfig);
    fields.Required("cardsSystemConfig", cardsSystemConfig);
    fields.Required("lootBoxesConfig", lootBoxesConfig);
    fields.Required("aiDifficultyConfig", aiDifficultyConfig);
    fields.Required("aiSensorsConfig", aiSensorsConfig);
    fields.Required("leaguesSystemConfig", leaguesSystemConfig);
    fields.Required("dailyTasksSystemConfig", dailyTasksSystemConfig);
    fields.Required("storeProductsConfig", storeProductsConfig);
    fields.Required("defaultSectorsConfig", defaultSectorsConfig);
    fields.Required("dailyRewardMonthConfig", dailyRewardMonthConfig);
    fields.Required("dailyRewardDisplayGraphicsConfig", dailyRewardDisplayGraphicsConfig);
    fields.Required("boostersSystemConfig", boostersSystemConfig);
}

} // namespace game
