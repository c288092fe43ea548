/*
 * Sorts peers into rooms and keeps the listening ones informed of the rooms on offer. The three
 * ways in all end in `Admit`, which changes nothing until the room has agreed to the entry. Rooms
 * live by value in `m_rooms` while peers and rooms hold plain pointers to each other, so a room
 * may be erased only once it has no members. List changes gather until `SendNews` is called, which
 * measures them against `m_listedNames` and `m_sentStatistics`; both are shared by all listeners.
 */
#include "server/rooms/lobby.h"

#include "platform/base/crypto.h"

namespace server {

using namespace protocol;

namespace {

constexpr size_t k_roomNameRandomBytes = 16;

} // namespace

void Lobby::Add(Peer& peer) {
    m_peers.insert(&peer);
    peer.lobby = this;
}

// The sets hold plain pointers, so the peer has to be out of its room and both sets before it is
// destroyed.
void Lobby::Remove(Peer& peer) {
    LeaveRoom(peer);
    m_listeners.erase(&peer);
    m_peers.erase(&peer);
    peer.lobby = nullptr;
}

void Lobby::SetListening(Peer& peer, bool listening) {
    // Both calls report whether the set changed, so a repeated request sends no second notice or
    // list.
    const bool changed = listening ? m_listeners.insert(&peer).second : m_listeners.erase(&peer) > 0;
    if (!changed)
        return;
    peer.Send(notice::LobbyChanged{listening});
    if (!listening)
        return;

    // The rooms' change flags stay set here, so the other listeners still get those changes with
    // the next news. Noting the names makes sure that a later removal is reported to this peer
    // too.
    notice::RoomList list;
    for (const auto& [name, room] : m_rooms) {
        if (room.IsVisible()) {
            list.rooms.push_back(room.Info());
            m_listedNames.insert(name);
        }
    }
    peer.Send(list);
    peer.Send(Statistics());
}

std::optional<Refusal> Lobby::Enter(Peer& peer, const request::CreateRoom& request, bool mayCreate) {
    if (request.name.size() > k_maxNameBytes || !Room::IsWithinLimits(request.options))
        return Refusal::TooLarge;
    if (!mayCreate)
        return Refusal::TooManyRooms;

    const std::string name =
        request.name.empty() ? platform::ToHex(platform::SecureRandomBytes(k_roomNameRandomBytes)) : request.name;
    // An existing room of that name is left untouched. A new one enters the map before its creator
    // is admitted, since `Admit` needs a room to ask; on a refusal it is erased again, so no empty
    // room stays behind.
    const auto [room, isNew] = m_rooms.try_emplace(name, name, request.options, m_time);
    if (!isNew)
        return Refusal::RoomExists;

    const auto refusal = Admit(peer, room->second, request.profile, request.options.expectedUsers);
    if (refusal)
        m_rooms.erase(room);
    return refusal;
}

std::optional<Refusal> Lobby::Enter(Peer& peer, const request::JoinRoom& request, bool) {
    const auto room = m_rooms.find(request.name);
    if (room == m_rooms.end())
        return Refusal::RoomNotFound;
    return Admit(peer, room->second, request.profile, request.expectedUsers);
}

std::optional<Refusal> Lobby::Enter(Peer& peer, const request::JoinRandomRoom& request, bool mayCreate) {
    // The match has passed `CheckEntry` already, so `Admit` can now refuse only a profile that is
    // too large.
    if (Room* room = FullestMatch(peer, request))
        return Admit(peer, *room, request.profile, request.options.expectedUsers);
    if (!request.orCreate)
        return Refusal::NoMatchFound;
    return Enter(peer, request::CreateRoom{.options = request.options, .profile = request.profile}, mayCreate);
}

void Lobby::LeaveRoom(Peer& peer) {
    Room* room = peer.room;
    if (!room)
        return;
    room->Remove(peer);
    // `Remove` has cleared `peer.room`, so no peer points at the room any more. Erasing by
    // iterator avoids reading the room's name while the room is being destroyed.
    if (room->PlayerCount() == 0)
        m_rooms.erase(m_rooms.find(room->Name()));
}

void Lobby::SendNews() {
    const notice::RoomList list{TakeListChanges()};
    if (!list.rooms.empty())
        SendToListeners(list);

    if (const LobbyStatistics statistics = Statistics(); statistics != m_sentStatistics) {
        m_sentStatistics = statistics;
        SendToListeners(statistics);
    }
}

std::optional<Refusal> Lobby::Admit(Peer& peer, Room& room, const PlayerProfile& profile,
                                    std::span<const std::string> expectedUsers) {
    if (!Room::IsWithinLimits(profile))
        return Refusal::TooLarge;
    if (const auto refusal = room.CheckEntry(peer, expectedUsers))
        return refusal;
    // Only after the last check, so that a refused peer keeps its room list.
    SetListening(peer, false);
    room.Add(peer, profile, expectedUsers);
    return std::nullopt;
}

Room* Lobby::FullestMatch(const Peer& peer, const request::JoinRandomRoom& request) {
    Room* fullest = nullptr;
    for (auto& [name, room] : m_rooms) {
        // Strictly more players are needed to replace a candidate, so a tie goes to the first in
        // name order: of rooms with 2, 4 and 4 players, the second wins.
        const bool isFuller = !fullest || room.PlayerCount() > fullest->PlayerCount();
        if (isFuller && room.Matches(request.filter) && !room.CheckEntry(peer, request.options.expectedUsers))
            fullest = &room;
    }
    return fullest;
}

LobbyStatistics Lobby::Statistics() const {
    LobbyStatistics statistics{.rooms = static_cast<int32_t>(m_rooms.size())};
    for (const Peer* peer : m_peers)
        ++(peer->room ? statistics.playersInRooms : statistics.playersOnMaster);
    return statistics;
}

std::vector<RoomInfo> Lobby::TakeListChanges() {
    std::vector<RoomInfo> changes;
    std::erase_if(m_listedNames, [&](const std::string& name) {
        const auto room = m_rooms.find(name);
        const bool isGone = room == m_rooms.end() || !room->second.IsVisible();
        if (isGone)
            changes.push_back({.name = name, .removedFromList = true});
        return isGone;
    });
    for (auto& [name, room] : m_rooms) {
        // The flag is taken first, and so is cleared for hidden rooms as well. Nothing is lost by
        // that: a change of access sets it again when the room is shown.
        if (room.TakeListingChange() && room.IsVisible()) {
            changes.push_back(room.Info());
            m_listedNames.insert(name);
        }
    }
    return changes;
}

void Lobby::SendToListeners(const Notice& notice) const {
    const Packet packet(notice);
    for (const Peer* listener : m_listeners)
        packet.SendTo(listener->connection);
}

} // namespace server
