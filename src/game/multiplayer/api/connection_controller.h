#pragma once

#include "game/multiplayer/api/network_callbacks_events_handle.h"

namespace game {

/// Brings a disconnected client back to the lobby, in a few attempts at most.
class IAutoReconnectController : public Tracked {
public:
    virtual bool IsActiveReconnectProcessing() const = 0;
    virtual void TryLaunchAutoReconnectIfNeed() = 0;
};

/// The client's way to a region's lobby. Rooms are entered and left through `Service<Network>()`.
class IConnectionController : public Tracked {
public:
    Event<bool> OnConnectionProcessingActiveChangedEvent;

    /// Configures the client and makes the first connection.
    virtual void Initialize(Transform& parent) = 0;
    virtual bool Initialized() const = 0;

    virtual IAutoReconnectController& AutoReconnectController() = 0;
    virtual INetworkCallbacksEventsHandle& CallbacksEvents() = 0;
    /// The enabled regions; null until the first list has arrived.
    virtual const std::vector<Region>* RegionHandler() const = 0;
    /// The lobby's open, visible rooms by name.
    virtual const TextMap<RoomInfo>& RoomsList() const = 0;

    /// From a request to connect until the lobby is reached or the attempt has failed. Further requests are ignored.
    virtual bool ConnectionProcessingActive() const = 0;
    virtual void ConnectToRegion(std::string token) = 0;
    virtual void ReconnectToLastRegion() = 0;
    virtual bool RegionIsAvailable(std::string_view token) const = 0;

    /// Never in offline mode.
    virtual bool IsLeavingOrDisconnect() const = 0;
    virtual Sequence DisconnectProcessing() = 0;
};

} // namespace game
