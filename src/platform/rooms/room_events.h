#pragma once

#include "platform/base/event.h"
#include "platform/rooms/types.h"

namespace platform {

class Player;

/// Everything that the room client reports. Raised on the main thread, while the client dispatches; only what happens
/// at once in an offline room is raised inside the call that causes it.
struct RoomEvents {
    Event<> OnConnected;
    Event<const std::vector<Region>&> OnRegionListReceived;
    /// On reaching a region, and again after leaving a room; never in offline mode.
    Event<> OnConnectedToMaster;
    /// The room is still there: a handler can call `GoOffline` to play on in it.
    Event<DisconnectCause> OnPreDisconnected;
    Event<DisconnectCause> OnDisconnected;

    Event<> OnJoinedLobby;
    Event<> OnLeftLobby;
    /// Every listed room after joining the lobby, and from then on those that changed.
    Event<const std::vector<RoomInfo>&> OnRoomListUpdate;
    Event<const LobbyStatistics&> OnLobbyStatisticsUpdate;
    Event<const std::vector<FriendPresence>&> OnFriendListUpdate;

    /// Just before `OnJoinedRoom`.
    Event<> OnCreatedRoom;
    Event<> OnJoinedRoom;
    Event<> OnLeftRoom;
    Event<Refusal, std::string_view> OnCreateRoomFailed;
    Event<Refusal, std::string_view> OnJoinRoomFailed;
    Event<Refusal, std::string_view> OnJoinRandomFailed;

    Event<Player&> OnPlayerEnteredRoom;
    /// For other players only. The leaver's objects are the master's by now; their properties can still be read.
    Event<Player&> OnPlayerLeftRoom;
    Event<Player&> OnMasterClientSwitched;
    /// Carries only what changed; a deleted key holds null.
    Event<const NetworkProperties&> OnRoomPropertiesUpdate;
    Event<Player&, const NetworkProperties&> OnPlayerPropertiesUpdate;

    /// The server refused a request other than a join or create.
    Event<Refusal, std::string_view> OnErrorInfo;
};

} // namespace platform
