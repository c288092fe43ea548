/*
 * Drives the connection as a state machine around `m_state`. Calls such as `JoinRoom` check the
 * state, send a request and move to a waiting state; `Dispatch` later takes the answering notice
 * from `m_channel` and passes it to the matching `Handle`, which settles the state and raises
 * events. Offline mode posts its own notices into the same channel, so a room made there is
 * reported along the same path. Handlers may call back into the client, which is why some steps
 * look at the state again after an event.
 */
#include "platform/rooms/room_client.h"

#include "platform/base/log.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace notice = protocol::notice;
namespace request = protocol::request;
using enum ClientState;

namespace {

constexpr ActorNumber k_offlineActor = 1;

// `Room` needs its local player and its master among the listed players, so this is checked before
// one is built. With players 1 and 3, local actor 3 and master 2, the count for 2 is zero and the
// snapshot fails.
bool IsSound(const notice::RoomJoined& snapshot) {
    const auto lists = [&](ActorNumber actor) {
        return std::ranges::count(snapshot.players, actor, &protocol::PlayerState::actor) > 0;
    };
    const auto isInRange = [](const protocol::PlayerState& player) {
        return player.actor > protocol::k_noActor && player.actor <= protocol::k_maxActor;
    };
    return lists(snapshot.localActor) && lists(snapshot.master) && std::ranges::all_of(snapshot.players, isInRange);
}

} // namespace

RoomClient::RoomClient(const Clock& clock) : m_channel(clock) {
    m_localPlayer.m_isLocal = true;
}

bool RoomClient::IsConnected() const {
    return m_state != Disconnected && m_state != ConnectingToNameServer;
}

bool RoomClient::IsConnectedAndReady() const {
    return m_state == ConnectedToNameServer || IsOnMaster() || InRoom();
}

int32_t RoomClient::ServerTimeSince(int32_t earlier) const {
    // The unsigned difference wraps along with the clock: from 2147483647 to -2147483647 it is 2.
    // This holds for spans under 2^31 ms, about 24 days.
    return static_cast<int32_t>(m_channel.ServerTime() - static_cast<uint32_t>(earlier));
}

bool RoomClient::ConnectToNameServer() {
    if (IsConnected())
        return false;
    OpenLink(false);
    return true;
}

bool RoomClient::ConnectToRegion(std::string code) {
    if (IsConnected() && m_state != ConnectedToNameServer)
        return false;
    m_regionCode = std::move(code);
    if (IsConnected())
        EnterRegion();
    else
        OpenLink(true);
    return true;
}

void RoomClient::Disconnect() {
    if (m_state == Disconnected)
        return;
    m_channel.Close();
    m_state = Disconnecting;
}

void RoomClient::GoOffline() {
    // Whoever started a connect or a disconnect is waiting to hear how it ended.
    const bool interruptsConnect = IsConnecting() || m_state == Disconnecting;
    // The pending disconnect is finished first, which normally ends the room. If a handler goes
    // offline in there, the nested call does the whole switch, and the exchange below stops this
    // one.
    if (m_state == Disconnecting)
        ReportDisconnect(DisconnectCause::ByClient);
    if (std::exchange(m_isOffline, true))
        return;

    m_channel.Close();
    // Derived from the room and not from the old state, so a client that was Leaving is back in
    // its room.
    m_state = m_room ? Joined : ConnectedToMasterServer;
    if (interruptsConnect)
        m_channel.Post(notice::Goodbye{DisconnectCause::WentOffline});
    if (m_listensToLobby)
        m_channel.Post(notice::LobbyChanged{false});
    if (m_room)
        m_room->TakeOver();
}

bool RoomClient::JoinLobby() {
    if (m_state != ConnectedToMasterServer || !Send(request::SetInLobby{true}))
        return false;
    m_state = JoiningLobby;
    return true;
}

bool RoomClient::FindFriends(std::vector<std::string> userIds) {
    return userIds.size() <= protocol::k_maxPresenceLookups && IsConnectedAndReady() &&
           Send(request::FindFriends{std::move(userIds)});
}

bool RoomClient::CreateRoom(std::string name, const RoomOptions& options) {
    if (m_isOffline)
        return CreateOfflineRoom(std::move(name), options);
    return RequestEntry(request::CreateRoom{std::move(name), options, LocalProfile()}, OnCreateRoomFailed);
}

bool RoomClient::JoinRoom(std::string name, std::vector<std::string> expectedUsers) {
    return RequestEntry(request::JoinRoom{std::move(name), std::move(expectedUsers), LocalProfile()}, OnJoinRoomFailed);
}

bool RoomClient::JoinRandomRoom(const RoomFilter& filter) {
    return RequestEntry(request::JoinRandomRoom{.filter = filter, .profile = LocalProfile()}, OnJoinRandomFailed);
}

bool RoomClient::JoinRandomOrCreateRoom(const RoomFilter& filter, const RoomOptions& options) {
    if (m_isOffline)
        return CreateOfflineRoom("", options);
    return RequestEntry(request::JoinRandomRoom{filter, true, options, LocalProfile()}, OnJoinRandomFailed);
}

bool RoomClient::LeaveRoom() {
    if (!InRoom())
        return false;
    m_state = Leaving;
    if (m_isOffline)
        m_channel.Post(notice::RoomLeft{});
    else
        Send(request::LeaveRoom{});
    return true;
}

// With three notices queued, at most three are handled, even if the first one's handler posts a
// fourth. A disconnect is reported before the pause is looked at.
void RoomClient::Dispatch() {
    m_endedRoom.reset();
    if (m_state == Disconnecting)
        ReportDisconnect(DisconnectCause::ByClient);
    m_channel.Poll(!m_isQueuePaused);

    // What handlers post waits for the next dispatch, so that a retry cannot spin within one.
    for (size_t left = m_channel.QueuedCount(); left > 0 && m_channel.QueuedCount() > 0 && !m_isQueuePaused; --left) {
        // Only peeks, so that a notice that must wait stays at the head and those behind it keep
        // their order.
        if (m_traffic && m_traffic->MustWait(m_channel.Peek()))
            break;
        const RoomChannel::Arrival arrival = m_channel.Take();
        RunLogged("Room event", [&] { std::visit([this](const auto& each) { Handle(each); }, arrival.notice); });
    }
}

bool RoomClient::IsConnecting() const {
    return !m_isOffline && m_state != Disconnected && m_state < JoinedLobby;
}

bool RoomClient::IsOnMaster() const {
    return m_state == ConnectedToMasterServer || m_state == JoinedLobby;
}

void RoomClient::OpenLink(bool toRegion) {
    m_state = ConnectingToNameServer;
    m_wantsRegion = toRegion;
    m_localPlayer.m_state.userId = m_userId;
    const bool needsProof = !m_userId.empty() && m_endpoint.prove;
    m_channel.Open(
        m_endpoint.connect ? m_endpoint.connect() : nullptr,
        {.gameVersion = m_gameVersion, .userId = m_userId, .proof = needsProof ? m_endpoint.prove(m_userId) : ""});
}

void RoomClient::EnterRegion() {
    // An empty code takes the first region received: with "eu" and "us" listed it becomes "eu",
    // and `RegionCode` gives that from then on.
    if (m_regionCode.empty() && !m_regions.empty())
        m_regionCode = m_regions.front().code;
    m_state = ConnectingToMasterServer;
    Send(request::EnterRegion{m_regionCode});
}

bool RoomClient::RequestEntry(const protocol::Request& request, FailureEvent& onFailure) {
    if (!IsOnMaster() || !Send(request))
        return false;
    m_state = Joining;
    m_onEntryFailure = &onFailure;
    return true;
}

bool RoomClient::CreateOfflineRoom(std::string name, const RoomOptions& options) {
    if (!IsOnMaster())
        return false;
    notice::RoomJoined snapshot{.name = name.empty() ? "offline" : std::move(name),
                                .created = true,
                                .maxPlayers = options.maxPlayers,
                                .publishUserIds = options.publishUserIds,
                                .access = {options.isOpen, options.isVisible, options.expectedUsers},
                                .localActor = k_offlineActor,
                                .master = k_offlineActor,
                                .players = {{.actor = k_offlineActor}}};
    snapshot.properties.Apply(options.properties);
    // Reaches `Handle` through the queue like a server's snapshot. The one listed player is both
    // local and master, as `IsSound` asks.
    m_channel.Post(std::move(snapshot));
    m_localPlayer.m_state.userId = m_userId;
    m_state = Joining;
    return true;
}

void RoomClient::ReportDisconnect(DisconnectCause cause) {
    m_channel.Close();
    m_isOffline = false;
    m_listensToLobby = false;
    // Must come before the event: a handler that calls `GoOffline` while the state is
    // Disconnecting would make it report the disconnect again from inside this report.
    if (m_state == Disconnecting)
        m_state = Disconnected;

    OnPreDisconnected(cause);
    // Only `GoOffline` in a handler can have set the flag again, and then the room lives on.
    // Otherwise the second `Close` drops any link that a handler opened too early;
    // `OnDisconnected` is the event to reconnect from.
    if (!m_isOffline) {
        m_channel.Close();
        m_state = Disconnected;
        EndRoom();
    }
    OnDisconnected(cause);
}

void RoomClient::EndRoom() {
    if (!m_room)
        return;
    m_room->End();
    // `m_room` is already null when the handlers run, while the old `Room` stays valid for callers
    // further up the stack.
    m_endedRoom = std::move(m_room);
    OnLeftRoom();
}

void RoomClient::Handle(const notice::Goodbye& goodbye) {
    if (m_isOffline) {
        OnPreDisconnected(goodbye.cause);
        OnDisconnected(goodbye.cause);
        return;
    }
    if (m_state <= ConnectingToMasterServer)
        LogError("Failed to connect to server after testing each known IP. Error(s): {}", EnumName(goodbye.cause));
    ReportDisconnect(goodbye.cause);
}

void RoomClient::Handle(const notice::Welcome& welcome) {
    if (m_state != ConnectingToNameServer)
        return;
    m_regions.clear();
    for (const std::string& code : welcome.regions)
        m_regions.push_back({code, RoundTripMs()});

    m_state = ConnectedToNameServer;
    if (m_wantsRegion)
        EnterRegion();
    OnConnected();
    OnRegionListReceived(m_regions);
}

void RoomClient::Handle(const notice::Refused& refused) {
    LogWarning("The room server refused a request: {}", Explain(refused.reason));
    OnErrorInfo(refused.reason, Explain(refused.reason));
}

void RoomClient::Handle(const notice::RegionEntered&) {
    if (m_state != ConnectingToMasterServer)
        return;
    m_state = ConnectedToMasterServer;
    OnConnectedToMaster();
}

void RoomClient::Handle(const notice::LobbyChanged& change) {
    if (change.inLobby && m_state == JoiningLobby) {
        m_listensToLobby = true;
        m_state = JoinedLobby;
        OnJoinedLobby();
    } else if (!change.inLobby && std::exchange(m_listensToLobby, false)) {
        OnLeftLobby();
    }
}

void RoomClient::Handle(const LobbyStatistics& statistics) {
    m_statistics = statistics;
    OnLobbyStatisticsUpdate(statistics);
}

void RoomClient::Handle(const notice::JoinFailed& failure) {
    if (m_state != Joining)
        return;
    // Set before the event, so that a handler can try another room at once. A client that still
    // listens to the lobby goes back to JoinedLobby.
    m_state = m_listensToLobby ? JoinedLobby : ConnectedToMasterServer;
    (*m_onEntryFailure)(failure.reason, Explain(failure.reason));
}

void RoomClient::Handle(const notice::RoomJoined& snapshot) {
    if (m_state != Joining || !IsSound(snapshot))
        return ReportDisconnect(DisconnectCause::ProtocolError);
    m_room = std::make_unique<Room>(snapshot, m_localPlayer, m_channel, *this, m_isOffline);
    m_state = Joined;
    if (snapshot.created)
        OnCreatedRoom();
    // A handler of `OnCreatedRoom` may have left already; the state is then Leaving and
    // `OnJoinedRoom` is not raised.
    if (InRoom())
        OnJoinedRoom();
}

void RoomClient::Handle(const notice::RoomLeft&) {
    if (m_state != Leaving)
        return;
    m_state = ConnectedToMasterServer;
    EndRoom();
    // If a handler of `OnLeftRoom` asked for another room, the state is Joining by now and this
    // event would mislead.
    if (!m_isOffline && m_state == ConnectedToMasterServer)
        OnConnectedToMaster();
}

template <class Message>
void RoomClient::Handle(const notice::Relayed<Message>& relayed) {
    if (InRoom() && m_traffic && m_room->FindPlayer(relayed.sender))
        m_traffic->Receive(relayed);
}

// Catches notice types without an overload of their own, so each of those needs a matching
// `Room::Apply` for the `std::visit` in `Dispatch` to compile.
void RoomClient::Handle(const auto& change) {
    if (InRoom())
        m_room->Apply(change);
}

} // namespace platform
