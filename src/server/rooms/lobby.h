#pragma once

#include "server/rooms/room.h"

#include <map>
#include <set>

namespace server {

/// The players and rooms of one region and game version: matchmaking, the room list and the counts.
class Lobby {
public:
    explicit Lobby(ServerTime time) : m_time(time) {}

    bool IsEmpty() const { return m_peers.empty(); }
    size_t RoomCount() const { return m_rooms.size(); }

    void Add(Peer& peer);
    void Remove(Peer& peer);
    /// Starts or stops sending the room list to a peer.
    void SetListening(Peer& peer, bool listening);

    // Each puts the peer into a room, or says why not. `mayCreate` is false when the server has no space for a room.
    std::optional<protocol::Refusal> Enter(Peer& peer, const protocol::request::CreateRoom& request, bool mayCreate);
    std::optional<protocol::Refusal> Enter(Peer& peer, const protocol::request::JoinRoom& request, bool mayCreate);
    std::optional<protocol::Refusal> Enter(Peer& peer, const protocol::request::JoinRandomRoom& request,
                                           bool mayCreate);
    /// Takes the peer out of its room, if it is in one. A room ends with its last player.
    void LeaveRoom(Peer& peer);

    /// Tells the listeners what has changed since the last time.
    void SendNews();

private:
    std::optional<protocol::Refusal> Admit(Peer& peer, Room& room, const protocol::PlayerProfile& profile,
                                           std::span<const std::string> expectedUsers);
    Room* FullestMatch(const Peer& peer, const protocol::request::JoinRandomRoom& request);
    protocol::LobbyStatistics Statistics() const;
    std::vector<protocol::RoomInfo> TakeListChanges();
    void SendToListeners(const protocol::Notice& notice) const;

    ServerTime m_time;
    std::map<std::string, Room> m_rooms;
    std::set<Peer*> m_peers;
    std::set<Peer*> m_listeners;
    /// The rooms that some listener may know of. Hidden rooms are never named, since a name is enough to join.
    std::set<std::string> m_listedNames;
    protocol::LobbyStatistics m_sentStatistics;
};

/// A request to get into a room.
template <class T>
concept EntryRequest = requires(Lobby lobby, Peer peer, T request) { lobby.Enter(peer, request, true); };

} // namespace server
