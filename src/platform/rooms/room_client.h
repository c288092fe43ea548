#pragma once

#include "platform/rooms/client/object_traffic.h"
#include "platform/rooms/client/room_channel.h"
#include "platform/rooms/room.h"
#include "platform/rooms/room_endpoint.h"
#include "platform/rooms/room_events.h"

namespace platform {

/// In the order that a client passes through them.
enum class ClientState : uint8_t {
    Disconnected,
    ConnectingToNameServer,
    ConnectedToNameServer,
    ConnectingToMasterServer,
    ConnectedToMasterServer,
    JoiningLobby,
    JoinedLobby,
    Joining,
    Joined,
    Leaving,
    Disconnecting,
};
ENUM_NAMES(ClientState, Disconnected, ConnectingToNameServer, ConnectedToNameServer, ConnectingToMasterServer,
           ConnectedToMasterServer, JoiningLobby, JoinedLobby, Joining, Joined, Leaving, Disconnecting);

/// The connection to the room service, from the list of regions to a room. A request returns at once whether it was
/// accepted; its outcome is reported later, through the events.
class RoomClient : public Tracked, public RoomEvents {
public:
    explicit RoomClient(const Clock& clock);

    // These take effect at the next connect.
    void SetEndpoint(RoomEndpoint endpoint) { m_endpoint = std::move(endpoint); }
    /// Only clients with the same version meet each other.
    void SetGameVersion(std::string version) { m_gameVersion = std::move(version); }
    const std::string& GameVersion() const { return m_gameVersion; }
    /// Empty connects as a guest, whom no friend can find.
    void SetUserId(std::string userId) { m_userId = std::move(userId); }
    const std::string& UserId() const { return m_userId; }

    ClientState State() const { return m_state; }
    /// From the server's first answer until the disconnect is reported; always in offline mode.
    bool IsConnected() const;
    /// Connected, and not on the way from one state to another.
    bool IsConnectedAndReady() const;
    bool InLobby() const { return m_state == ClientState::JoinedLobby; }
    bool InRoom() const { return m_state == ClientState::Joined; }
    bool IsMasterClient() const { return m_localPlayer.IsMasterClient(); }
    bool IsOffline() const { return m_isOffline; }

    Player& LocalPlayer() { return m_localPlayer; }
    /// Null outside a room; still there while leaving it.
    Room* CurrentRoom() const { return m_room.get(); }
    /// The last list received, best first.
    const std::vector<Region>& Regions() const { return m_regions; }
    /// The region that the client is in, or last was in or on its way to.
    const std::string& RegionCode() const { return m_regionCode; }
    const LobbyStatistics& Statistics() const { return m_statistics; }
    int RoundTripMs() const { return m_channel.RoundTripMs(); }
    /// Milliseconds, the same on every client. It wraps: compare with `ServerTimeSince`. Runs on in offline mode.
    int32_t ServerTime() const { return static_cast<int32_t>(m_channel.ServerTime()); }
    int32_t ServerTimeSince(int32_t earlier) const;

    bool ConnectToNameServer();
    /// From the name server, or from no connection at all.
    bool ConnectToRegion(std::string code);
    bool ConnectToBestRegion() { return ConnectToRegion(""); }
    /// Also ends offline mode. Reported at the next dispatch, even while the queue is paused.
    void Disconnect();

    /// Drops the link and carries on alone, until `Disconnect`. A room that the client is in goes on with all its
    /// properties and objects: this client becomes its master and the others leave it, inside this call.
    void GoOffline();

    bool JoinLobby();
    bool FindFriends(std::vector<std::string> userIds);

    /// An empty name lets the server choose one.
    bool CreateRoom(std::string name, const RoomOptions& options);
    bool JoinRoom(std::string name, std::vector<std::string> expectedUsers = {});
    /// Joins the fullest room that matches.
    bool JoinRandomRoom(const RoomFilter& filter);
    bool JoinRandomOrCreateRoom(const RoomFilter& filter, const RoomOptions& options);
    bool LeaveRoom();

    /// While paused nothing is reported, and nothing but poses is lost.
    void SetQueuePaused(bool paused) { m_isQueuePaused = paused; }
    bool IsQueuePaused() const { return m_isQueuePaused; }
    /// Puts everything on the wire now, rather than at the end of the frame.
    void Flush() { m_channel.Flush(); }

    /// Receives, and raises the events. `Network` does this at the start of every frame.
    void Dispatch();
    /// For the layer of networked objects, and for tools that stand in for it.
    void SetObjectTraffic(ObjectTraffic* traffic) { m_traffic = traffic; }
    bool Send(const protocol::Request& request) { return m_channel.Send(request); }

private:
    using FailureEvent = Event<Refusal, std::string_view>;

    bool IsConnecting() const;
    bool IsOnMaster() const;
    void OpenLink(bool toRegion);
    void EnterRegion();
    bool RequestEntry(const protocol::Request& request, FailureEvent& onFailure);
    bool CreateOfflineRoom(std::string name, const RoomOptions& options);
    const protocol::PlayerProfile& LocalProfile() const { return m_localPlayer.m_state.profile; }
    void ReportDisconnect(DisconnectCause cause);
    void EndRoom();

    void Handle(const protocol::notice::Goodbye& goodbye);
    void Handle(const protocol::notice::Welcome& welcome);
    void Handle(const protocol::notice::Pong&) {}
    void Handle(const protocol::notice::Refused& refused);
    void Handle(const protocol::notice::RegionEntered&);
    void Handle(const protocol::notice::LobbyChanged& change);
    void Handle(const protocol::notice::RoomList& list) { OnRoomListUpdate(list.rooms); }
    void Handle(const LobbyStatistics& statistics);
    void Handle(const protocol::notice::Friends& answer) { OnFriendListUpdate(answer.friends); }
    void Handle(const protocol::notice::JoinFailed& failure);
    void Handle(const protocol::notice::RoomJoined& snapshot);
    void Handle(const protocol::notice::RoomLeft&);
    template <class Message>
    void Handle(const protocol::notice::Relayed<Message>& relayed);
    /// Every other notice is a change to the room.
    void Handle(const auto& change);

    RoomEndpoint m_endpoint;
    std::string m_gameVersion;
    std::string m_userId;

    RoomChannel m_channel;
    ObjectTraffic* m_traffic = nullptr;
    ClientState m_state = ClientState::Disconnected;
    bool m_isOffline = false;
    bool m_isQueuePaused = false;
    /// A connect that goes on to `m_regionCode` once the name server has answered.
    bool m_wantsRegion = false;
    bool m_listensToLobby = false;
    FailureEvent* m_onEntryFailure = nullptr;

    std::vector<Region> m_regions;
    std::string m_regionCode;
    LobbyStatistics m_statistics;

    Player m_localPlayer;
    std::unique_ptr<Room> m_room;
    /// Kept until the next dispatch, since a room can end inside one of its own events.
    std::unique_ptr<Room> m_endedRoom;
};

} // namespace platform
