#pragma once

#include "platform/base/clock.h"
#include "protocol/notices.h"
#include "server/rooms/connection.h"
#include "server/rooms/lobby.h"
#include "server/rooms/peer.h"
#include "server/rooms/room_server_settings.h"

#include <functional>
#include <map>
#include <unordered_map>

namespace server {

/// Whether `proof` shows that the caller is the user it claims to be. Asked once per connect; guests, who claim no
/// user id, are let in without it.
using Authenticator = std::function<bool(std::string_view userId, std::string_view proof)>;
/// Whether the second user is on the first one's list of friends.
using FriendTest = std::function<bool(std::string_view userId, std::string_view friendId)>;

/// The room service: admits clients, holds them to their limits, and hands their requests to their lobby or room.
/// It has no sockets and no threads; a front (`EnetFront`, `MemoryFront`) feeds it from one thread.
class RoomServer {
public:
    /// Without a friend test, nobody has friends.
    RoomServer(const platform::Clock& clock, Authenticator authenticator, RoomServerSettings settings = {},
               FriendTest areFriends = {});

    void Open(Connection& connection);
    void Receive(Connection& connection, protocol::ByteView packet);
    /// The link has ended. Harmless for a connection that the server closed itself.
    void Lose(Connection& connection);
    /// Does what is due by the clock: lobby news and time-outs. Cheap when nothing is.
    void Update();

    const RoomServerSettings& Settings() const { return m_settings; }
    size_t ConnectionCount() const { return m_peers.size(); }
    size_t RoomCount() const;

private:
    void Handle(Peer& peer, const protocol::request::Hello& hello);
    void Handle(Peer& peer, const protocol::request::Ping& ping);
    void Handle(Peer& peer, const protocol::request::EnterRegion& request);
    void Handle(Peer& peer, const protocol::request::SetInLobby& request);
    void Handle(Peer& peer, const protocol::request::FindFriends& request);
    void Handle(Peer& peer, const protocol::request::LeaveRoom& request);
    void Handle(Peer& peer, const protocol::request::Kick& request);
    void Handle(Peer& peer, const EntryRequest auto& request);
    template <RoomRequest Message>
    void Handle(Peer& peer, const Message& request);

    protocol::FriendPresence PresenceOf(const std::string& userId) const;
    void Disconnect(Peer& peer, protocol::DisconnectCause cause);
    void Forget(Peer& peer);
    void DropSilentPeers();

    ServerTime m_time;
    Authenticator m_authenticator;
    FriendTest m_areFriends;
    RoomServerSettings m_settings;
    std::unordered_map<const Connection*, Peer> m_peers;
    std::unordered_multimap<std::string, const Peer*> m_peersByUser;
    /// By region and game version; each lasts while somebody is in it.
    std::map<std::pair<std::string, std::string>, Lobby> m_lobbies;
    int64_t m_nextUpdateMs = 0;
};

} // namespace server
