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
    const GameCoreHandle* hub = Game::FindCoreHandle();
    IConnectionController* connection = hub ? hub->Find<IConnectionController>() : nullptr;
    return connection ? &connection->CallbacksEvents() : nullptr;
}

/// Also true while there is no connection controller.
inline bool IsLeavingOrDisconnect() {
    const GameCoreHandle* hub = Game::FindCoreHandle();
    const IConnectionController* connection = hub ? hub->Find<IConnectionController>() : nullptr;
    return !connection || connection->IsLeavingOrDisconnect();
}

} // namespace game
