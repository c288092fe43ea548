#pragma once

#include "game/match/api/game_mode.h"

namespace game {

/// The time between entering a room and the launch: it waits for players, has the master close the room and announce
/// bots for the free places, and keeps the count that the player is shown.
class PlayersWait final : public Tracked {
public:
    Event<int> OnCountChangedEvent;
    /// It is too late to cancel.
    Event<> OnCommittedEvent;
    Event<> OnReadyEvent;

    PlayersWait(const IGameMode& mode, int modeIndex, bool isBotsOnly);

    /// While there is no room. The time already waited stays.
    void Reset();
    void BeginInRoom();
    int ShownCount() const { return m_latestShowedPlayersCountInRoom; }

private:
    Sequence WaitPlayersProcessing();
    Sequence FillWithBots();
    Sequence FakePlayersCountRandomOffsetProcessing();

    bool IsTimeForBots() const { return m_mode.fillRoomByBots && m_waitPlayersTimer >= m_minWaitPlayersDuration; }
    void UpdateCounterPlayers(int playersCount);

    const IGameMode& m_mode;
    int m_modeIndex;
    int m_playersNeeded;
    float m_minWaitPlayersDuration = 0;
    float m_maxWaitPlayersDuration = 0;
    float m_waitPlayersTimer = 0;
    /// Shown while it is above the true count.
    int m_fakeUsersCount = 1;
    int m_latestShowedPlayersCountInRoom = 0;
    SequenceHandle m_waitPlayersRoutine;
    SequenceHandle m_fakePlayersCountProcessing;
};

} // namespace game
