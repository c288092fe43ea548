#pragma once

#include "game/multiplayer/api/network_callbacks_events_handle.h"

namespace game {

/// Passes on everything that the room client reports, unchanged and at once.
class NetworkCallbacksHandle final : public Component, public INetworkCallbacksEventsHandle {
    void OnCreate() override;

    template <typename... Args>
    void Relay(Event<Args...>& from, Event<Args...>& to) {
        from.Add(this, [&to](Args... arguments) { to(arguments...); });
    }
};

} // namespace game
