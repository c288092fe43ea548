/*
 * Gathers connection, lobby, room and player reports into one plain struct of public events.
 * Whoever holds a reference can subscribe to them, and can raise them too.
 */
#pragma once

#include "game/core/prelude.h"
#include "platform/rooms/player.h"

namespace game {

/// What the room service reports, for anybody to listen to. Arguments and timing are those of `RoomEvents`.
struct INetworkCallbacksEventsHandle {
    Event<> OnConnectedEvent;
    // The list is passed by reference, so a listener that needs it after the call should keep a
    // copy.
    Event<const std::vector<Region>&> OnRegionListReceivedEvent;
    Event<> OnConnectedToMasterEvent;
    Event<DisconnectCause> OnPreDisconnectedEvent;
    Event<DisconnectCause> OnDisconnectedEvent;

    Event<> OnJoinedLobbyEvent;
    Event<> OnLeftLobbyEvent;
    Event<const std::vector<RoomInfo>&> OnRoomListUpdateEvent;
    Event<const LobbyStatistics&> OnLobbyStatisticsUpdateEvent;
    Event<const std::vector<FriendPresence>&> OnFriendListUpdateEvent;

    Event<> OnCreatedRoomEvent;
    Event<> OnJoinedRoomEvent;
    Event<> OnLeftRoomEvent;
    // This and the two failures below share one signature, so a single handler can serve all
    // three. The text is only a view; copy it to keep it.
    Event<Refusal, std::string_view> OnCreateRoomFailedEvent;
    Event<Refusal, std::string_view> OnJoinRoomFailedEvent;
    Event<Refusal, std::string_view> OnJoinRandomFailedEvent;

    Event<Player&> OnPlayerEnteredRoomEvent;
    /// For other players only.
    Event<Player&> OnPlayerLeftRoomEvent;
    Event<Player&> OnMasterClientSwitchedEvent;
    Event<const NetworkProperties&> OnRoomPropertiesUpdateEvent;
    Event<Player&, const NetworkProperties&> OnPlayerPropertiesUpdateEvent;

    Event<Refusal, std::string_view> OnErrorInfoEvent;
};

} // namespace game
