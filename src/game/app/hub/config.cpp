#include "game/app/api/config.h"

#include "game/app/api/graphics_quality_config.h"
#include "game/backend/api/remote_config_data.h"
#include "game/ui/framework/api/ui_manager_config.h"

namespace game {

void Config::Init() const {}

void Config::Describe(Fields& fields) {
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
    fields.Optional("onKillMessages", onKillMessages);
    fields.Optional("onKillHeadshotMessages", onKillHeadshotMessages);
}

} // namespace game
