#pragma once

#include "game/app/api/settings.h"
#include "game/backend/api/login_data.h"
#include "game/backend/api/remote_config_data.h"
#include "game/meta/api/user_resources_controller.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/hud/api/hud_settings.h"

namespace game {

struct SessionAds {
    Ticks latestShowInterstitialTime = 0;

    void Describe(Fields& fields) { fields.Optional("LatestShowInterstitialTime", latestShowInterstitialTime); }
};

/// Everything that the game keeps on the device between runs.
class Session {
public:
    SessionAds Ads;
    bool LowFpsConfigEventIsSent = false;
    std::optional<RemoteConfigData> CachedRemoteConfigData;
    game::Settings Settings;
    game::LoginData LoginData;
    game::UserProfile UserProfile;
    UserResourcesController ResourcesController;
    /// The HUD's layout before, and after, the player's edits.
    HUDSettings InitialHudSettings;
    HUDSettings SavedSettings;

    /// The cached remote values, which begin as the configured defaults.
    RemoteConfigData& RemoteConfig();

    void Describe(Fields& fields);
};

/// The session file: the record as JSON, enciphered under the setting "sessionPassPhrase".
namespace GameData {

/// A file that cannot be read is set aside, and the game starts as new.
std::unique_ptr<Session> LoadSession();
/// Throws when it cannot write, and then the earlier file stands.
void SaveSession(const Session& session);
void DeleteSession();

} // namespace GameData

} // namespace game
