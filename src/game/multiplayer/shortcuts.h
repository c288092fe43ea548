#pragma once

// Short ways to what all of the session's code needs.

#include "game/app/api/game.h"
#include "game/multiplayer/api/connection_controller.h"
#include "game/profile/api/user_profile.h"
#include "platform/rooms/network.h"

namespace game {

inline Network& Net() {
    return Service<Network>();
}

inline INetworkCallbacksEventsHandle& NetEvents() {
    return Game::CoreHandle().Connection().CallbacksEvents();
}

/// Null where there is no connection, as for a level loaded on its own.
inline INetworkCallbacksEventsHandle* FindNetEvents() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<IConnectionController>() ? &NetEvents() : nullptr;
}

/// Also true while there is no connection controller.
inline bool IsLeavingOrDisconnect() {
    return !Game::HasCoreHandle() || !Game::CoreHandle().Has<IConnectionController>() ||
           Game::CoreHandle().Connection().IsLeavingOrDisconnect();
}

} // namespace game
