/*
 * Keeps this client's picture of a room: its players, master, properties and access. Online, the
 * setters only send requests, and the Apply overloads make the change when a notice comes;
 * offline, properties and access change at once. A change of players or master takes a new seating
 * version before its event goes out, so that handlers already see the new owners of views.
 */
#include "platform/rooms/room.h"

#include "platform/rooms/client/room_channel.h"
#include "platform/rooms/room_events.h"

#include <algorithm>
#include <atomic>

namespace platform {

namespace notice = protocol::notice;
namespace request = protocol::request;

namespace {

/// Shared by every room of the process, whichever thread runs it.
std::atomic<std::uint64_t> s_lastSeatingVersion{0};

} // namespace

Room::Room(const notice::RoomJoined& snapshot, Player& localPlayer, RoomChannel& channel, RoomEvents& events,
           bool isOffline)
    : m_channel(channel),
      m_events(events),
      m_localPlayer(localPlayer),
      m_isOffline(isOffline),
      m_name(snapshot.name),
      m_maxPlayers(snapshot.maxPlayers),
      m_publishesUserIds(snapshot.publishUserIds),
      m_access(snapshot.access),
      m_properties(snapshot.properties) {
    for (const protocol::PlayerState& state : snapshot.players) {
        // Of two entries with the same actor number, the first wins.
        if (FindPlayer(state.actor))
            continue;
        if (state.actor != snapshot.localActor) {
            AddOther(state);
            continue;
        }
        // Set before SendLateChanges, which puts this number into its request.
        localPlayer.m_state.actor = state.actor;
        Seat(localPlayer);
        SendLateChanges(state.profile);
    }
    // Looked up once everybody is seated. The extra Reseat retires the versions handed out while
    // the master was still unknown.
    m_master = FindPlayer(snapshot.master);
    Reseat();
}

Player* Room::FindPlayer(ActorNumber actor) const {
    const auto player = std::ranges::find(m_players, actor, &Player::Actor);
    return player == m_players.end() ? nullptr : *player;
}

Player& Room::OwnerOf(ViewId view) const {
    // When the id names nobody who is seated, as after its owner has left, the view falls to the
    // master, so one must be set by then.
    Player* owner = FindPlayer(protocol::PersonalOwnerOf(view));
    return owner ? *owner : *m_master;
}

bool Room::SetProperties(const NetworkProperties& changes) {
    if (!m_isOffline)
        return Send(request::SetRoomProperties{changes});
    // Offline no echo will come, so the notice is made here and takes the same path as a received
    // one, event included.
    Apply(notice::RoomPropertiesChanged{changes});
    return true;
}

bool Room::SetOpen(bool open) {
    return ChangeAccess(open ? request::AccessChange::Open : request::AccessChange::Close);
}

bool Room::SetVisible(bool visible) {
    return ChangeAccess(visible ? request::AccessChange::Show : request::AccessChange::Hide);
}

bool Room::ClearExpectedUsers() {
    return ChangeAccess(request::AccessChange::ClearExpectedUsers);
}

bool Room::SetMaster(const Player& player) {
    return Send(request::SetMaster{player.Actor()});
}

bool Room::Kick(const Player& player) {
    return !player.IsLocal() && Send(request::Kick{player.Actor()});
}

bool Room::Send(const protocol::Request& request) {
    return m_channel.Send(request);
}

bool Room::ChangeAccess(request::AccessChange change) {
    const request::ChangeAccess request{change};
    if (!m_isOffline)
        return Send(request);
    request.ApplyTo(m_access);
    return true;
}

bool Room::SetPlayerProperties(const Player& player, const NetworkProperties& changes) {
    if (!m_isOffline)
        return Send(request::SetPlayerProperties{player.Actor(), changes});
    Apply(notice::PlayerPropertiesChanged{player.Actor(), changes});
    return true;
}

void Room::Seat(Player& player) {
    player.m_room = this;
    m_players.push_back(&player);
    Reseat();
}

void Room::Reseat() {
    // One counter serves all rooms, so a new room does not repeat a version of an earlier one. The
    // sum is the value after the increment, which makes the first version 1. Only uniqueness
    // counts, so relaxed order is enough.
    m_seatingVersion = s_lastSeatingVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}

Player& Room::AddOther(const protocol::PlayerState& state) {
    // Held by pointer, so the address stays valid as m_others grows; a departure takes the player
    // out of m_players only.
    Player& player = *m_others.emplace_back(std::make_unique<Player>());
    player.m_state = state;
    Seat(player);
    return player;
}

/// The server knows the local player as they were when the join was asked for.
void Room::SendLateChanges(const protocol::PlayerProfile& known) {
    if (known.nickname != m_localPlayer.Nickname())
        Send(request::SetNickname{m_localPlayer.Nickname()});
    if (known.properties == m_localPlayer.Properties())
        return;

    NetworkProperties changes = m_localPlayer.Properties();
    for (const auto& [key, value] : known.properties) {
        // A key that the player has since dropped must be sent as null to be deleted. If the
        // server knows a and b and only a is left, b goes out with an empty value.
        if (!changes.Contains(key))
            changes.Set(key, NetworkValue{});
    }
    Send(request::SetPlayerProperties{m_localPlayer.Actor(), changes});
}

void Room::Apply(const notice::PlayerJoined& notice) {
    // A repeated notice neither seats a player twice nor raises the event again.
    if (notice.player.actor > protocol::k_noActor && !FindPlayer(notice.player.actor))
        m_events.OnPlayerEnteredRoom(AddOther(notice.player));
}

void Room::Apply(const notice::PlayerLeft& notice) {
    Player* player = FindPlayer(notice.actor);
    // The master can go only after MasterChanged has named another, which keeps the fallback in
    // OwnerOf valid.
    if (!player || player->IsLocal() || player == m_master)
        return;
    std::erase(m_players, player);
    player->m_room = nullptr;
    Reseat();
    m_events.OnPlayerLeftRoom(*player);
}

void Room::Apply(const notice::MasterChanged& notice) {
    Player* player = FindPlayer(notice.actor);
    if (!player || player == m_master)
        return;
    m_master = player;
    Reseat();
    m_events.OnMasterClientSwitched(*player);
}

void Room::Apply(const notice::RoomPropertiesChanged& notice) {
    m_properties.Apply(notice.changes);
    m_events.OnRoomPropertiesUpdate(notice.changes);
}

void Room::Apply(const notice::AccessChanged& notice) {
    m_access = notice.access;
}

void Room::Apply(const notice::PlayerPropertiesChanged& notice) {
    Player* player = FindPlayer(notice.actor);
    if (!player)
        return;
    player->m_state.profile.properties.Apply(notice.changes);
    m_events.OnPlayerPropertiesUpdate(*player, notice.changes);
}

void Room::Apply(const notice::NicknameChanged& notice) {
    if (Player* player = FindPlayer(notice.actor))
        player->m_state.profile.nickname = notice.nickname;
}

void Room::TakeOver() {
    m_isOffline = true;
    // Has to come before the departures: PlayerLeft passes over the master, so the old one would
    // otherwise keep their seat. The local player is passed over too and remains alone.
    Apply(notice::MasterChanged{m_localPlayer.Actor()});
    // Iterates over a copy, because each departure erases from m_players.
    for (const Player* player : std::vector(m_players))
        Apply(notice::PlayerLeft{player->Actor()});
}

void Room::End() {
    for (Player* player : m_players)
        player->m_room = nullptr;
    m_players.clear();
    m_localPlayer.m_state.actor = protocol::k_noActor;
    // Makes views drop their cached owner even while this room object still exists.
    Reseat();
}

} // namespace platform
