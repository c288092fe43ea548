#pragma once

// Short ways to what all of the meta game needs.

#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "game/core/time/time_provider.h"

namespace game::meta {

inline ITimeProvider& SyncedClock() {
    return Game::CoreHandle().NtpTimeProvider();
}

inline Ticks Now() {
    return SyncedClock().Now();
}

inline const RemoteConfigData& Remote() {
    return Game::CoreHandle().Session().RemoteConfig();
}

inline const UserResourcesController& Resources() {
    return Game::CoreHandle().Session().ResourcesController;
}

inline bool HasPremium() {
    return Profile().PremiumPurchased.Value();
}

} // namespace game::meta
