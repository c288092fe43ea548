/*
 * Plugs the meta part of the game into the application in two steps. RegisterMeta names the config
 * types to load as assets, and CreateMetaServices puts the services that work with them into the
 * hub. A new config or service of this kind has to be added here to be found.
 */
#include "game/meta/module.h"

#include "game/app/api/game_core_handle.h"
#include "game/meta/api/boosters.h"
#include "game/meta/api/cards_system.h"
#include "game/meta/api/daily_reward_system.h"
#include "game/meta/api/loot_boxes_config.h"
#include "game/meta/api/offers_system.h"
#include "game/meta/api/resource_looks.h"
#include "game/meta/api/store.h"
#include "game/meta/friends/friends_system.h"
#include "game/meta/offers/monetization_manager.h"
#include "game/meta/progression/daily_tasks_system.h"
#include "game/meta/progression/leagues_system.h"
#include "game/meta/rewards/character_gacha.h"
#include "game/meta/rewards/free_chests_system.h"
#include "game/meta/rewards/lucky_wheel_manager.h"

namespace game {

void RegisterMeta(Registry& registry) {
    registry.AddAssets<UserResourcesConfig, RarityConfig, LootBoxesConfig, CardsSystemConfig, StoreProductsConfig>();
    registry.AddAssets<LeaguesSystemConfig, ExpirienceConfig, DailyTasksSystemConfig, BoosterSystemConfig>();
    registry
        .AddAssets<DailyRewardMonthConfig, DailyRewardDisplayGraphicsConfig, DefaultSectorsConfig, SpinSectorConfig>();
}

void CreateMetaServices(GameCoreHandle& hub) {
    // With two types, the first is the interface that callers ask for and the second the class
    // behind it; a single type serves as both.
    hub.Provide<ILeaguesSystem, LeaguesSystem>();
    hub.Provide<IDailyTasksSystem, DailyTasksSystem>();
    hub.Provide<DailyRewardSystem>();
    hub.Provide<ICharacterGacha, CharacterGacha>();
    hub.Provide<ILuckyWheelManager, LuckyWheelManager>();
    hub.Provide<IFriendsSystem, FriendsSystem>();
    hub.Provide<IMonetizationManager, MonetizationManager>();
    hub.Provide<CardsSystem>();
    hub.Provide<IFreeChestsSystem, FreeChestsSystem>();
    // Its constructor reads the pack start times from the profile and starts the countdowns at
    // once.
    hub.Provide<OffersSystem>();
}

} // namespace game
