/*
 * Forwards the room client's events to the handle's own events of matching names, so that game
 * code can subscribe to the handle and not to the client. OnCreate() ties the pairs together, and
 * from then on an event runs straight through without state being kept here.
 */
#include "game/multiplayer/connection/network_callbacks_handle.h"

#include "platform/rooms/network.h"

namespace game {

void NetworkCallbacksHandle::OnCreate() {
    RoomEvents& client = Service<Network>();
    // Relay() takes both events with the same argument types, so a mismatched pair does not
    // compile; two events with equal arguments could still be swapped unnoticed.
    Relay(client.OnConnected, OnConnectedEvent);
    Relay(client.OnRegionListReceived, OnRegionListReceivedEvent);
    Relay(client.OnConnectedToMaster, OnConnectedToMasterEvent);
    Relay(client.OnPreDisconnected, OnPreDisconnectedEvent);
    Relay(client.OnDisconnected, OnDisconnectedEvent);
    Relay(client.OnJoinedLobby, OnJoinedLobbyEvent);
    Relay(client.OnLeftLobby, OnLeftLobbyEvent);
    Relay(client.OnRoomListUpdate, OnRoomListUpdateEvent);
    Relay(client.OnLobbyStatisticsUpdate, OnLobbyStatisticsUpdateEvent);
    Relay(client.OnFriendListUpdate, OnFriendListUpdateEvent);
    Relay(client.OnCreatedRoom, OnCreatedRoomEvent);
    Relay(client.OnJoinedRoom, OnJoinedRoomEvent);
    Relay(client.OnLeftRoom, OnLeftRoomEvent);
    Relay(client.OnCreateRoomFailed, OnCreateRoomFailedEvent);
    Relay(client.OnJoinRoomFailed, OnJoinRoomFailedEvent);
    Relay(client.OnJoinRandomFailed, OnJoinRandomFailedEvent);
    Relay(client.OnPlayerEnteredRoom, OnPlayerEnteredRoomEvent);
    Relay(client.OnPlayerLeftRoom, OnPlayerLeftRoomEvent);
    Relay(client.OnMasterClientSwitched, OnMasterClientSwitchedEvent);
    Relay(client.OnRoomPropertiesUpdate, OnRoomPropertiesUpdateEvent);
    Relay(client.OnPlayerPropertiesUpdate, OnPlayerPropertiesUpdateEvent);
    Relay(client.OnErrorInfo, OnErrorInfoEvent);
}

} // namespace game
