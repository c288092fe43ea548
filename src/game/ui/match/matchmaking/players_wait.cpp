/*
 * Waits in a joined room until it is full or the bots are due, then closes it and reports that the
 * match can start. Reset prepares the counter, and BeginInRoom starts the routine that polls the
 * room each frame. The master client closes the room and announces the bots through the room, and
 * the other clients follow by reading the same room state. In crowd modes a second routine drifts
 * an invented count, which UpdateCounterPlayers merges with the real one for display.
 */
#include "game/ui/match/matchmaking/players_wait.h"

#include <numeric>

#include "game/app/api/session.h"
#include "game/match/own_party.h"
#include "game/multiplayer/api/networking_room.h"
#include "game/multiplayer/shortcuts.h"

namespace game {
namespace {

/// From so many places on a match is a crowd, with a wait of its own and a count that seems to move.
constexpr int k_crowdSize = 3;
/// A player who waited alone gets this long to see the room full.
constexpr float k_fullRoomSeconds = 0.5f;
// One step in ten lowers the invented count by one; the others draw their change from Range(0, 2).
constexpr float k_fakeLeaveChance = 0.1f;

struct SecondsRange {
    float shortest;
    float longest;

    float Draw() const { return Rng().Range(shortest, longest); }
};

// Bots-only duels draw their waits from these two ranges instead of the remote config.
constexpr SecondsRange k_botDuelMinWait{1.5f, 2.5f};
constexpr SecondsRange k_botDuelMaxWait{0.3f, 0.6f};
constexpr SecondsRange k_fakeCountStep{0.6f, 1.15f};

bool IsInRoom() {
    return Net().InRoom() && !IsLeavingOrDisconnect();
}

/// The announced bots included.
int GetPlayersCountInRoom() {
    // The room is dereferenced only while IsInRoom holds; otherwise the count is 0.
    const Room* room = Net().CurrentRoom();
    return IsInRoom() ? room->PlayerCount() + NetworkingRoom::GetAdditivePlayersCount(room) : 0;
}

// Splits the total in proportion to random draws: 0.2 and 0.6 with a total of 4 give 1 and 3. If
// all draws are 0, the shares are 0 too, which avoids a division by zero. A negative total gives
// shares that are not positive.
std::vector<float> RandomShares(float total, int count) {
    std::vector<float> shares(count);
    std::ranges::generate(shares, [] { return Rng().Value(); });
    const float sum = std::accumulate(shares.begin(), shares.end(), 0.0f);
    for (float& share : shares)
        share = sum > 0 ? share / sum * total : 0;
    return shares;
}

// Ends when the room reads as closed or has been left. The flag is set only on the master client,
// so a client that becomes master during the wait still sends the request, and sends it once.
Sequence CloseRoom() {
    bool hasAsked = false;
    while (IsInRoom() && Net().CurrentRoom()->IsOpen()) {
        if (Net().IsMasterClient() && !std::exchange(hasAsked, true)) {
            Net().CurrentRoom()->SetOpen(false);
            Net().CurrentRoom()->SetVisible(false);
        }
        co_await NextFrame();
    }
}

} // namespace

PlayersWait::PlayersWait(const IGameMode& mode, int modeIndex, bool isBotsOnly)
    : m_mode(mode), m_modeIndex(modeIndex), m_playersNeeded(mode.GetPlayersNeededCount()) {
    const RemoteConfigData& config = Game::CoreHandle().Session().RemoteConfig();
    if (m_playersNeeded >= k_crowdSize) {
        m_minWaitPlayersDuration = config.waitingMinTimeBR;
        m_maxWaitPlayersDuration = config.waitingMaxTimeBR;
    } else {
        m_minWaitPlayersDuration = isBotsOnly ? k_botDuelMinWait.Draw() : config.waitingMinTime1v1;
        m_maxWaitPlayersDuration = isBotsOnly ? k_botDuelMaxWait.Draw() : config.waitingMaxTime1v1;
    }
}

// The invented count of 1 makes the counter start at the player alone, although 0 is passed below.
// A crowd mode with bots starts higher unless the party is ready: for 10 places it draws from
// Range(2, 6). The time already waited is kept.
void PlayersWait::Reset() {
    m_waitPlayersRoutine.Stop();
    m_fakePlayersCountProcessing.Stop();
    m_fakeUsersCount = 1;
    if (m_mode.fillRoomByBots && m_playersNeeded >= k_crowdSize && !OwnParty::IsReady()) {
        m_fakeUsersCount = Rng().Range(2, m_playersNeeded / 2 + 1);
        m_fakePlayersCountProcessing = StartSequence(*this, FakePlayersCountRandomOffsetProcessing());
    }
    UpdateCounterPlayers(0);
}

void PlayersWait::BeginInRoom() {
    // Stops an earlier routine first, so two reports of a joined room cannot leave two waits
    // running.
    m_waitPlayersRoutine.Stop();
    m_waitPlayersRoutine = StartSequence(*this, WaitPlayersProcessing());
}

Sequence PlayersWait::WaitPlayersProcessing() {
    // The joined room may be reported a frame before it is current; with none after that, nothing is launched.
    if (!IsInRoom())
        co_await NextFrame();
    if (!IsInRoom())
        co_return;
    // A room of another mode is never launched; the player leaves it by cancelling. Offline, the room is our own.
    if (NetworkingRoom::GetGameModeId(Net().CurrentRoom()) != m_modeIndex && !Net().IsOffline())
        co_return;
    // From here on the room's own limit replaces the number given by the mode.
    m_playersNeeded = Net().CurrentRoom()->MaxPlayers();

    while (IsInRoom() && GetPlayersCountInRoom() < m_playersNeeded) {
        UpdateCounterPlayers(GetPlayersCountInRoom());
        // Time counts only while no party member is awaited. Once it is up, the master leaves the
        // loop to add bots, while the others stay until the announced bots fill the count: with 4
        // players and 10 places, they go on at 4 + 6. One of them who becomes master meanwhile
        // breaks out in turn.
        if (m_mode.fillRoomByBots && !NetworkingRoom::GetLockTimerToWaitPartyMember(Net().CurrentRoom())) {
            if (!IsTimeForBots())
                m_waitPlayersTimer += Time::UnscaledDelta();
            else if (Net().IsMasterClient())
                break;
        }
        co_await NextFrame();
    }

    // The room filled before the bots were due, so the match is committed now; otherwise
    // FillWithBots raises the event with its last bot.
    if (IsInRoom() && m_mode.fillRoomByBots && !IsTimeForBots())
        OnCommittedEvent();
    co_await CloseRoom();
    if (IsInRoom() && Net().IsMasterClient() && IsTimeForBots())
        co_await FillWithBots();
    if (IsInRoom()) {
        UpdateCounterPlayers(m_playersNeeded);
        OnReadyEvent();
    }
}

// Spreads the bots over what is left of the longest wait. With a limit of 10 seconds, 6 already
// waited and one player, 10 - 6 - 0.5 leaves 3.5 seconds to share. If nothing is left, the shares
// are not positive and the bots come without pauses.
Sequence PlayersWait::FillWithBots() {
    const int usersCount = Net().CurrentRoom()->PlayerCount();
    const int needBotsCount = std::max(m_playersNeeded - usersCount, 0);
    const float lastPause = usersCount == 1 ? k_fullRoomSeconds : 0;
    const std::vector<float> pauses =
        RandomShares(m_maxWaitPlayersDuration - m_waitPlayersTimer - lastPause, needBotsCount);

    for (int bots = 1; bots <= needBotsCount; ++bots) {
        NetworkingRoom::SetAdditivePlayersCount(Net().CurrentRoom(), static_cast<uint8_t>(bots));
        UpdateCounterPlayers(usersCount + bots);
        if (bots == needBotsCount)
            OnCommittedEvent();
        if (pauses[bots - 1] > 0)
            co_await Seconds(pauses[bots - 1]);
    }
    if (lastPause > 0)
        co_await Seconds(lastPause);
}

// Changes only the stored number; the display follows at the next UpdateCounterPlayers. From 3, a
// step down would give 2, which is below a crowd, so it is drawn again.
Sequence PlayersWait::FakePlayersCountRandomOffsetProcessing() {
    while (true) {
        co_await Seconds(k_fakeCountStep.Draw());
        // Drawn again until it shows a crowd; it never shows a full room, nor fewer than are really there.
        int candidate = 0;
        do
            candidate = m_fakeUsersCount + (Rng().Value() < k_fakeLeaveChance ? -1 : Rng().Range(0, 2));
        while (candidate < k_crowdSize);
        m_fakeUsersCount = std::max(std::min(candidate, m_playersNeeded - 1), GetPlayersCountInRoom());
    }
}

// The larger of the real and invented counts wins, capped at the places: 2 real and 4 invented out
// of 10 show 4. The event is raised only when the shown number changes, so calling this each frame
// costs no repeated updates.
void PlayersWait::UpdateCounterPlayers(int playersCount) {
    const int shown = std::min(std::max(playersCount, m_fakeUsersCount), m_playersNeeded);
    if (std::exchange(m_latestShowedPlayersCountInRoom, shown) != shown)
        OnCountChangedEvent(shown);
}

} // namespace game
