/*
 * Brings the client to a region's lobby and keeps the region and room lists up to date from the
 * network's events. ConnectToRegion() marks a process as active and starts two sequences: one
 * picks a region and connects, the other restarts a connect that hangs at the master server. The
 * rest arrives as events: reaching the master saves the region and joins the lobby, and joining
 * the lobby ends the process. A disconnect not made by the client, or quitting, stops the
 * sequences and ends it too. Initialize() must come first, since it creates the object that raises
 * these events.
 */
#include "game/multiplayer/connection/connection_controller.h"

#include "game/app/api/game.h"
#include "game/app/api/loop.h"
#include "game/meta/api/friends_system.h"
#include "game/multiplayer/api/networking_player.h"
#include "game/multiplayer/connection/network_callbacks_handle.h"
#include "game/multiplayer/connection/simple_hash.h"
#include "game/multiplayer/shortcuts.h"
#include "platform/base/version.h"

namespace game {
namespace {

constexpr double k_connectionTimeoutSeconds = 6;
constexpr std::size_t k_versionHashLength = 6;

// The version sent is the program's own with a hash of it appended: 1.2 becomes 1.2_ and six
// hexadecimal digits.
void ConfigureClient() {
    const std::string version(ProgramVersion());
    Net().SetGameVersion(version + "_" + SimpleHash::CreateSimpleHash(version, k_versionHashLength));
    Net().Poses().SetRates(Game::Config().networkSerializeSendRate, Game::Config().networkSendRate);
}

std::string LastRegion() {
    return Profile().SelectedRegion.Value();
}

void UpdateNickname() {
    NetworkingPlayer::UpdateInfoPlayer(Net().LocalPlayer());
}

void PassOnFriendList(const std::vector<FriendPresence>& friends) {
    if (Game::CoreHandle().Has<IFriendsSystem>())
        Game::CoreHandle().FriendsSystem().OnFriendListUpdate(friends);
}

// The friends' service is made before the connection, so the connection tells it of what the room service lost.
void ForgetFriendLookups() {
    if (Game::CoreHandle().Has<IFriendsSystem>())
        Game::CoreHandle().FriendsSystem().ForgetLookups();
}

bool IsLeavingRoom() {
    return Net().State() == ClientState::Leaving;
}

} // namespace

// Only the first call has an effect. The callbacks object must exist before Subscribe(), and the
// subscriptions before the first connect, whose progress is reported through them.
void ConnectionController::Initialize(Transform& parent) {
    if (std::exchange(m_isInitialized, true))
        return;
    m_callbacks = &GameObject::Create("[ConnectionController]", &parent).Add<NetworkCallbacksHandle>();
    ConfigureClient();
    Subscribe();
    ReconnectToLastRegion();
}

void ConnectionController::Subscribe() {
    INetworkCallbacksEventsHandle& events = CallbacksEvents();
    // First, so that what the controller does next on a loss may look its friends up again.
    events.OnDisconnectedEvent.Add(this, [] { ForgetFriendLookups(); });
    events.OnLeftLobbyEvent.Add(this, [] { ForgetFriendLookups(); });
    events.OnRegionListReceivedEvent.Add(this, [this](const std::vector<Region>& regions) { m_regions = regions; });
    events.OnConnectedToMasterEvent.Add(this, &ConnectionController::OnConnectedToMaster);
    events.OnDisconnectedEvent.Add(this, &ConnectionController::OnDisconnected);
    events.OnRoomListUpdateEvent.Add(this, &ConnectionController::OnRoomListUpdate);
    events.OnLeftLobbyEvent.Add(this, [this] { m_rooms.clear(); });
    events.OnJoinedLobbyEvent.Add(this, &ConnectionController::OnJoinedLobby);
    events.OnFriendListUpdateEvent.Add(this, [](const auto& friends) { PassOnFriendList(friends); });
    Profile().Nickname.OnChangedEvent.Add(this, [] { UpdateNickname(); });
    Game::CoreHandle().Loop().QuitEvent.Add(this, &ConnectionController::OnQuit);
}

INetworkCallbacksEventsHandle& ConnectionController::CallbacksEvents() {
    return *m_callbacks;
}

// Ignored while a process is active, so a second call cannot start a rival pair of sequences. An
// empty token asks for the best region.
void ConnectionController::ConnectToRegion(std::string token) {
    if (m_connectionProcessingActive)
        return;
    SetConnectionProcessingActive(true);
    m_timeOutConnectionRoutine = StartSequence(*this, TimeOutConnectionProcessing());
    m_changeRegionRoutine = StartSequence(*this, ChangeRegionRoutine(std::move(token)));
}

void ConnectionController::ReconnectToLastRegion() {
    ConnectToRegion(LastRegion());
}

bool ConnectionController::RegionIsAvailable(std::string_view token) const {
    return m_regions && std::ranges::count(*m_regions, token, &Region::code) > 0;
}

bool ConnectionController::IsLeavingOrDisconnect() const {
    using enum ClientState;
    const Network& network = Net();
    const ClientState state = network.State();
    return !network.IsOffline() && (state == Leaving || state == Disconnecting || state == Disconnected);
}

Sequence ConnectionController::DisconnectProcessing() {
    if (Net().IsConnected()) {
        co_await While(IsLeavingRoom);
        const std::string region = Net().RegionCode();
        Net().Disconnect();
        LogInfo("[ConnectionController] Try disconnect from region: {}", region);
        co_await While([] { return Net().State() == ClientState::Disconnecting; });
        LogInfo("[ConnectionController] Disconnected from region: {}", region);
    }
    co_await While(IsLeavingRoom);
}

// Tries the asked region, then the saved one, then the best one. If eu is asked for, us is saved
// and the list holds only us and asia, it connects to us.
Sequence ConnectionController::ChangeRegionRoutine(std::string token) {
    co_await DisconnectProcessing();
    // A connection that exists after the disconnect is kept, and the process is ended here instead
    // of in OnJoinedLobby().
    if (Net().IsConnected()) {
        LogWarning("[ConnectionController] Connection to the region has already been made");
        SetConnectionProcessingActive(false);
        co_return;
    }

    // A change of login gives the player another profile, so the id is taken anew each time.
    Net().SetUserId(Profile().HasProfileId() ? Profile().UserProfileId.Value() : "");
    if (token.empty()) {
        Net().ConnectToBestRegion();
        LogInfo("[ConnectionController] Try connect to best region");
        co_return;
    }

    // RegionIsAvailable() is false for every token until a region list has come in, so the choice
    // below has to wait for one.
    co_await ConnectToNameServerAndWaitResponseProcessing();
    const std::string last = LastRegion();
    if (RegionIsAvailable(token)) {
        Net().ConnectToRegion(token);
        LogInfo("[ConnectionController] Try connect to region: {}", token);
    } else if (RegionIsAvailable(last)) {
        Net().ConnectToRegion(last);
        LogInfo("[ConnectionController] Failed connect to region[{}]. Try connect to latest region[{}]", token, last);
    } else {
        // The client is at the name server by now, and leaves it before it asks for the best
        // region.
        co_await DisconnectProcessing();
        Net().ConnectToBestRegion();
        LogInfo("[ConnectionController] Failed connect to latest region[{}]. Region is unavailable, connection will be "
                "made to best region",
                last);
    }
}

Sequence ConnectionController::ConnectToNameServerAndWaitResponseProcessing() {
    Net().ConnectToNameServer();
    // A list kept from an earlier connection satisfies the second condition at once.
    co_await Until([this] { return Net().State() == ClientState::ConnectedToNameServer && m_regions; });
}

Sequence ConnectionController::TimeOutConnectionProcessing() {
    co_await RealSeconds(k_connectionTimeoutSeconds);
    if (Net().State() != ClientState::ConnectingToMasterServer)
        co_return;
    m_changeRegionRoutine.Stop();
    // Must be off before the next call, which would otherwise be ignored as a second process.
    SetConnectionProcessingActive(false);
    ReconnectToLastRegion();
}

void ConnectionController::OnConnectedToMaster() {
    // This also saves a region the service chose as the best, so the next ReconnectToLastRegion()
    // goes back to it.
    Profile().SelectedRegion.Set(Net().RegionCode());
    LogInfo("[ConnectionController] Connected to region: {}", Net().RegionCode());
    StartSequence(*this, OnConnectedRoutine());
}

Sequence ConnectionController::OnConnectedRoutine() {
    co_await Until([] { return Net().IsConnectedAndReady(); });
    if (!Net().InLobby() && Net().JoinLobby())
        LogInfo("[ConnectionController] Try Joining to Lobby");
}

void ConnectionController::OnJoinedLobby() {
    m_timeOutConnectionRoutine.Stop();
    LogInfo("[ConnectionController] Joined to Lobby");
    UpdateNickname();
    NetworkingPlayer::ResetAllProperties(Net().LocalPlayer());
    SetConnectionProcessingActive(false);
}

void ConnectionController::OnDisconnected(DisconnectCause cause) {
    // A connection process disconnects by itself, and goes on afterwards.
    if (cause != DisconnectCause::ByClient)
        StopConnectionRoutines();
    m_rooms.clear();
}

// The list is a set of changes: rooms it does not mention stay as they are. With A and B known, an
// update that has A closed and C open and visible leaves B and C.
void ConnectionController::OnRoomListUpdate(const std::vector<RoomInfo>& rooms) {
    for (const RoomInfo& room : rooms) {
        if (room.isOpen && room.isVisible && !room.removedFromList)
            m_rooms[room.name] = room;
        else
            m_rooms.erase(room.name);
    }
}

void ConnectionController::OnQuit() {
    // The sequences stop first so that neither goes on to connect after the disconnect.
    StopConnectionRoutines();
    if (Net().IsConnected())
        Net().Disconnect();
}

void ConnectionController::StopConnectionRoutines() {
    m_timeOutConnectionRoutine.Stop();
    m_changeRegionRoutine.Stop();
    SetConnectionProcessingActive(false);
}

// Raises the event on a real change only, after the new value is stored, so a listener that asks
// ConnectionProcessingActive() gets the same answer.
void ConnectionController::SetConnectionProcessingActive(bool isActive) {
    if (std::exchange(m_connectionProcessingActive, isActive) != isActive)
        OnConnectionProcessingActiveChangedEvent(isActive);
}

} // namespace game
