/*
 * Keeps one peer per open connection and passes each decoded packet to the handler for its type,
 * which answers it here or hands it to the peer's lobby or room. A connection goes from Open
 * through a Hello and a region to a room; requests out of that order are refused, dropped or end
 * the connection. The connection table, the index by user and the lobbies have to agree on which
 * peers exist, so Disconnect and Lose both go through Forget.
 */
#include "server/rooms/room_server.h"

#include <algorithm>

namespace server {

using namespace protocol;

namespace {

constexpr int64_t k_updateIntervalMs = 500;

} // namespace

RoomServer::RoomServer(const platform::Clock& clock, Authenticator authenticator, RoomServerSettings settings,
                       FriendTest areFriends)
    : m_time(clock),
      m_authenticator(std::move(authenticator)),
      m_areFriends(std::move(areFriends)),
      m_settings(std::move(settings)) {}

void RoomServer::Open(Connection& connection) {
    const int64_t now = m_time.NowMs();
    const Peer newcomer{connection, now, {m_settings.packets, now}, {m_settings.bytes, now}};
    // The map's nodes stay in place when it grows, which the peer pointers in the index by user
    // rely on.
    Peer& peer = m_peers.emplace(&connection, newcomer).first->second;
    // The newcomer is already counted, so with a limit of 2500 the 2501st connection is the one
    // turned away, and it still gets a Goodbye.
    if (m_peers.size() > m_settings.maxConnections)
        Disconnect(peer, DisconnectCause::ServerFull);
}

void RoomServer::Receive(Connection& connection, ByteView packet) {
    const auto entry = m_peers.find(&connection);
    if (entry == m_peers.end())
        return;
    Peer& peer = entry->second;

    // Dropping a reliable packet would leave the sender's room out of step, so a client over its limit has to go.
    const int64_t now = m_time.NowMs();
    if (!peer.packets.TrySpend(1, now) || !peer.bytes.TrySpend(static_cast<double>(packet.size()), now))
        return Disconnect(peer, DisconnectCause::RateLimitExceeded);

    Request request;
    // The size is tested first, so an oversized packet is never decoded.
    const bool isSound = packet.size() <= k_maxRequestBytes && Decode(packet, request);
    // The two sides are equal in both bad cases: a second Hello from a welcomed peer, and anything
    // but a Hello from one that is not welcomed yet.
    if (!isSound || std::holds_alternative<request::Hello>(request) == peer.isWelcomed)
        return Disconnect(peer, DisconnectCause::ProtocolError);
    // The handler may disconnect the peer and so destroy it; nothing after this may touch it.
    std::visit([&](const auto& message) { Handle(peer, message); }, request);
}

void RoomServer::Lose(Connection& connection) {
    if (const auto entry = m_peers.find(&connection); entry != m_peers.end())
        Forget(entry->second);
}

void RoomServer::Update() {
    if (m_time.NowMs() < m_nextUpdateMs)
        return;
    m_nextUpdateMs = m_time.NowMs() + k_updateIntervalMs;

    DropSilentPeers();
    for (auto& [key, lobby] : m_lobbies)
        lobby.SendNews();
}

size_t RoomServer::RoomCount() const {
    size_t count = 0;
    for (const auto& [key, lobby] : m_lobbies)
        count += lobby.RoomCount();
    return count;
}

void RoomServer::Handle(Peer& peer, const request::Hello& hello) {
    if (hello.protocolVersion != request::k_protocolVersion)
        return Disconnect(peer, DisconnectCause::IncompatibleVersion);
    if (std::max(hello.gameVersion.size(), hello.userId.size()) > k_maxNameBytes ||
        hello.proof.size() > k_maxProofBytes)
        return Disconnect(peer, DisconnectCause::ProtocolError);
    if (!hello.userId.empty() && !m_authenticator(hello.userId, hello.proof))
        return Disconnect(peer, DisconnectCause::AuthenticationFailed);

    peer.isWelcomed = true;
    peer.userId = hello.userId;
    peer.gameVersion = hello.gameVersion;
    // Guests stay out of the index. A user with several connections has an entry for each, hence
    // the multimap.
    if (!peer.userId.empty())
        m_peersByUser.emplace(peer.userId, &peer);
    peer.Send(notice::Welcome{m_settings.regions});
}

void RoomServer::Handle(Peer& peer, const request::Ping& ping) {
    peer.Send(notice::Pong{ping.clientTime, m_time.Stamp()});
}

void RoomServer::Handle(Peer& peer, const request::EnterRegion& request) {
    if (peer.lobby)
        return peer.Refuse(Refusal::WrongState);
    if (std::ranges::count(m_settings.regions, request.code) == 0)
        return Disconnect(peer, DisconnectCause::InvalidRegion);
    // A lobby is made only if the pair has none yet, so two clients in "eu" with different game
    // versions get separate lobbies.
    m_lobbies.try_emplace({request.code, peer.gameVersion}, m_time).first->second.Add(peer);
    peer.Send(notice::RegionEntered{});
}

void RoomServer::Handle(Peer& peer, const request::SetInLobby& request) {
    if (!peer.lobby || peer.room)
        return peer.Refuse(Refusal::WrongState);
    peer.lobby->SetListening(peer, request.inLobby);
}

void RoomServer::Handle(Peer& peer, const request::FindFriends& request) {
    if (request.userIds.size() > k_maxPresenceLookups)
        return peer.Refuse(Refusal::TooLarge);
    // Whether a player is online, and in a match, is for its friends alone.
    notice::Friends answer;
    for (const std::string& userId : request.userIds) {
        // Ids that fail the test are left out of the answer without a refusal; a guest gets an
        // empty list.
        if (!peer.userId.empty() && m_areFriends && m_areFriends(peer.userId, userId))
            answer.friends.push_back(PresenceOf(userId));
    }
    peer.Send(answer);
}

void RoomServer::Handle(Peer& peer, const request::LeaveRoom&) {
    if (!peer.room)
        return peer.Refuse(Refusal::WrongState);
    peer.lobby->LeaveRoom(peer);
    peer.Send(notice::RoomLeft{});
}

void RoomServer::Handle(Peer& peer, const request::Kick& request) {
    if (!peer.room)
        return peer.Refuse(Refusal::WrongState);
    if (Peer* victim = peer.room->VictimOf(peer.room->MemberOf(peer), request))
        Disconnect(*victim, DisconnectCause::Kicked);
}

void RoomServer::Handle(Peer& peer, const EntryRequest auto& request) {
    // Wrong state gives a plain refusal, while what the lobby objects to comes back as JoinFailed.
    // With a limit of 500 rooms, the lobby is told there is space for another up to a count of
    // 499.
    if (!peer.lobby || peer.room)
        peer.Refuse(Refusal::WrongState);
    else if (const auto refusal = peer.lobby->Enter(peer, request, RoomCount() < m_settings.maxRooms))
        peer.Send(notice::JoinFailed{*refusal});
}

template <RoomRequest Message>
void RoomServer::Handle(Peer& peer, const Message& request) {
    // Poses travel on a channel of their own, where the last ones may well arrive after their sender has left.
    if (peer.room)
        peer.room->Handle(peer.room->MemberOf(peer), request);
    else if (!std::same_as<Message, request::Poses>)
        peer.Refuse(Refusal::WrongState);
}

FriendPresence RoomServer::PresenceOf(const std::string& userId) const {
    // An empty range means offline, and then isInRoom is false too. With two connections, one in a
    // room is enough.
    const auto [first, last] = m_peersByUser.equal_range(userId);
    return {.userId = userId, .isOnline = first != last, .isInRoom = std::any_of(first, last, [](const auto& entry) {
                                                             return entry.second->room != nullptr;
                                                         })};
}

void RoomServer::Disconnect(Peer& peer, DisconnectCause cause) {
    // Forget destroys the peer, so the connection is taken out first and the Goodbye is sent while
    // the peer still exists.
    Connection& connection = peer.connection;
    peer.Send(notice::Goodbye{cause});
    Forget(peer);
    connection.Close();
}

void RoomServer::Forget(Peer& peer) {
    if (peer.lobby)
        peer.lobby->Remove(peer);
    std::erase_if(m_lobbies, [](const auto& entry) { return entry.second.IsEmpty(); });
    // Matched by address and not by user id, so that the same user's other connections stay
    // listed.
    std::erase_if(m_peersByUser, [&](const auto& entry) { return entry.second == &peer; });
    // This comes last because it destroys the peer that the steps above still use.
    m_peers.erase(&peer.connection);
}

void RoomServer::DropSilentPeers() {
    // Disconnect erases from m_peers, which would invalidate the loop's iterator, so the peers are
    // collected first; pointers to the others survive each erasure.
    std::vector<Peer*> silent;
    for (auto& [connection, peer] : m_peers) {
        if (!peer.isWelcomed && m_time.NowMs() - peer.openedMs > k_linkTimeoutMs)
            silent.push_back(&peer);
    }
    for (Peer* peer : silent)
        Disconnect(*peer, DisconnectCause::HandshakeTimeout);
}

} // namespace server
