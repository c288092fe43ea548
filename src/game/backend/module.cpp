/*
 * Hands the backend's asset types and its sign-in components to the registry passed in, and keeps
 * no state of its own.
 */
#include "game/backend/module.h"

#include "game/backend/api/analytics.h"
#include "game/backend/api/remote_config_data.h"
#include "game/backend/api/social_button_config.h"
#include "game/backend/sign_in_managers.h"

namespace game {

void RegisterBackend(Registry& registry) {
    registry.AddAssets<RemoteConfigDefaultData, SocialButtonConfig>();
    registry.AddComponents<SocialSdkInit, GoogleSignInManager, AppleSignInManager>();
}

} // namespace game
