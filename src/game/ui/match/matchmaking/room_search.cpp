/*
 * Turns a request for a match into a joined room. Begin starts a sequence that waits, frame by
 * frame, for the lobby and then asks for a room; network events either restart that sequence or
 * finish the search. Whether the room is an offline one for bots is settled once, in the
 * constructor, and steers the later steps. After a join the master writes the room's properties
 * before OnJoinedEvent is raised, so its listeners run after that step.
 */
#include "game/ui/match/matchmaking/room_search.h"

#include "game/ai/api/ai_difficulty.h"
#include "game/app/api/session.h"
#include "game/match/own_party.h"
#include "game/match/shortcuts.h"
#include "game/meta/api/friends_system.h"
#include "game/multiplayer/api/networking_player.h"
#include "game/multiplayer/api/networking_properties_keys.h"
#include "game/multiplayer/api/networking_room.h"

namespace game {
namespace {

namespace Keys = NetworkingPropertiesKeys;

constexpr int k_mostRandomJoins = 3;
constexpr int k_lowestSeed = 1;
constexpr int k_highestSeed = 254;

// The newcomer test is strict: with aiLowBattlesMin at 5, a player with 4 battles is a newcomer
// and one with 5 is not. A ready party lifts the newcomer rule, but not the other two.
bool IsGameWithOnlyBots(const IGameMode& mode) {
    const bool isNewcomer =
        Profile().TotalBattlesCompleted.Value() < Game::CoreHandle().Session().RemoteConfig().aiLowBattlesMin;
    return mode.IsTraining() || mode.GetPlayersNeededCount() == 1 || (isNewcomer && !OwnParty::IsReady());
}

// A configured 0 means a random limit from 0 to 3; other values are clamped to -1 to 3. With -1 or
// 0 as the final limit, the first failed join already exceeds it.
int AllowedJoinFailures() {
    const int configured = Clamp(Game::CoreHandle().Session().RemoteConfig().roomSearchType, -1, k_mostRandomJoins);
    return configured == 0 ? Rng().Range(0, k_mostRandomJoins + 1) : configured;
}

} // namespace

RoomSearch::RoomSearch(IGameMode& mode, int modeIndex)
    : m_mode(mode),
      m_modeIndex(modeIndex),
      m_isBotsOnly(IsGameWithOnlyBots(mode)),
      m_attemptsToRandomJoinRoomMax(AllowedJoinFailures()) {
    INetworkCallbacksEventsHandle& events = NetEvents();
    events.OnJoinedRoomEvent.Add(this, &RoomSearch::OnJoinedRoom);
    events.OnCreateRoomFailedEvent.Add(this, [this] { Restart(true); });
    events.OnJoinRandomFailedEvent.Add(this, &RoomSearch::OnJoinRandomFailed);
    events.OnPlayerEnteredRoomEvent.Add(this, &RoomSearch::OnPlayerEnteredRoom);
    events.OnMasterClientSwitchedEvent.Add(this, &RoomSearch::OnMasterClientSwitched);
}

// Going offline has to come before Restart, because the sequence asks for a room without a lobby
// only when the client is offline.
void RoomSearch::Begin(std::string friendRoom) {
    m_lastFriendRoom = std::move(friendRoom);
    if (m_isBotsOnly) {
        Net().GoOffline();
        // Joining the lobby does this, but the server may have been out of reach since the last match.
        NetworkingPlayer::UpdateInfoPlayer(Net().LocalPlayer());
        NetworkingPlayer::ResetAllProperties(Net().LocalPlayer());
    }
    Restart(m_isBotsOnly);
}

// Stops the running sequence first, so that two of them never ask for rooms side by side.
void RoomSearch::Restart(bool create) {
    OnRestartedEvent();
    m_routine.Stop();
    m_routine = StartSequence(*this, WaitConnectionAndJoinOrCreateRoomProcessing(create));
}

Sequence RoomSearch::WaitConnectionAndJoinOrCreateRoomProcessing(bool create) {
    while (true) {
        if (!Net().IsOffline() && !Net().InLobby())
            Game::CoreHandle().Connection().ReconnectToLastRegion();
        else if (RequestRoom(std::exchange(create, true)))
            co_return;
        co_await NextFrame();
    }
}

/// False when it is to be tried again.
bool RoomSearch::RequestRoom(bool create) {
    if (m_isBotsOnly)
        return Net().CreateRoom({}, Options());
    // A guest with no room name counts as done: the sequence ends, and another Begin with a name
    // is needed to go on.
    if (OwnParty::IsGuest())
        return m_lastFriendRoom.empty() || Net().JoinRoom(m_lastFriendRoom, OwnParty::Members());
    // With `create` false a host is refused here, and creates the room on the next round, a frame
    // later.
    if (OwnParty::IsHost())
        return create && Net().CreateRoom({}, Options());
    const RoomOptions options = Options();
    // The filter is taken from the same options as a new room, so a room created here fits what
    // other searchers of this mode ask for.
    return Net().JoinRandomOrCreateRoom({options.properties, options.maxPlayers}, options);
}

RoomOptions RoomSearch::Options() const {
    // The mode index travels as one byte, so it has to stay within 0 to 255.
    RoomOptions options{.maxPlayers = m_mode.GetPlayersNeededCount(),
                        .isOpen = !m_isBotsOnly,
                        .isVisible = !m_isBotsOnly,
                        .properties = {{Keys::RoomGameModeId, static_cast<uint8_t>(m_modeIndex)}},
                        .lobbyKeys = {Keys::RoomGameModeId}};
    if (!m_isBotsOnly && OwnParty::IsHost()) {
        // The lock stays on until a party member enters or the master changes.
        options.properties.Set(Keys::RoomLockTimerToWaitPartyMember, true);
        options.lobbyKeys.emplace_back(Keys::RoomLockTimerToWaitPartyMember);
        options.publishUserIds = true;
        options.expectedUsers = OwnParty::Members();
    }
    return options;
}

void RoomSearch::OnJoinRandomFailed() {
    // With a limit of 2, failures one and two restart with false and the third with true.
    Restart(++m_attemptsToRandomJoinRoom > m_attemptsToRandomJoinRoomMax);
}

void RoomSearch::OnJoinedRoom() {
    m_lastFriendRoom.clear();
    // Friends are invited only now because the invitation carries the room's name.
    if (OwnParty::IsHost() && !m_isBotsOnly)
        Game::CoreHandle().FriendsSystem().InviteFriendsRoom(m_mode.id, Net().CurrentRoom()->Name());
    SetRoomPropertiesIfIAmMasterClient();
    OnJoinedEvent();
}

// Runs on the master alone, so that one client picks the level, seed and difficulty for the whole
// room.
void RoomSearch::SetRoomPropertiesIfIAmMasterClient() {
    if (!Net().IsMasterClient())
        return;
    Room* room = Net().CurrentRoom();
    if (m_mode.levels.size() > 1) {
        const int levelId = m_mode.GetRandomLevelId();
        m_mode.MarkLevelIdAsUsed(levelId);
        NetworkingRoom::SetGameModeLevelId(room, static_cast<uint8_t>(levelId));
    }
    // The + 1 lets k_highestSeed itself be drawn; the range stays within one byte and leaves out
    // 0.
    NetworkingRoom::SetSeedForRandom(room, static_cast<uint8_t>(Rng().Range(k_lowestSeed, k_highestSeed + 1)));
    const RemoteConfigData& config = Game::CoreHandle().Session().RemoteConfig();
    NetworkingRoom::SetAiDifficultyFactor(
        room, AiDifficulty::GetDifficultyFactor(Profile().TotalBattlesCompleted.Value(), config.aiLowBattlesMin,
                                                config.aiLowBattlesMax));
}

void RoomSearch::OnPlayerEnteredRoom(Player& player) {
    if (OwnParty::IsMember(player.UserId()))
        NetworkingRoom::SetLockTimerToWaitPartyMember(Net().CurrentRoom(), false);
}

// When the host is gone, the new master drops the list of expected users and lifts the lock, so
// the room no longer waits for that party. Rooms without published user ids or expected users have
// nothing to undo.
void RoomSearch::OnMasterClientSwitched(Player& master) {
    Room* room = Net().CurrentRoom();
    if (!master.IsLocal() || IsLeavingOrDisconnect() || !room->PublishesUserIds() || room->ExpectedUsers().empty())
        return;
    room->ClearExpectedUsers();
    NetworkingRoom::SetLockTimerToWaitPartyMember(room, false);
}

} // namespace game
