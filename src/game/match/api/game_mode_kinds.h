#pragma once

// The settings that only some modes have. A mode derives from those that apply to it; ask `IGameMode` for them.

#include "game/multiplayer/api/countdown_timer_network.h"

namespace game {

struct CharacterStatsConfig;

/// A match in four timed phases. Durations are seconds, and 0 leaves a phase out.
class IGameModeDuration {
public:
    int waitingPlayersDuration = 0;
    int preparingDuration = 3;
    int duration = 180;
    int postEndDuration = 3;

    // Null outside a match.
    CountdownTimerNetwork* WaitingPlayersTimerRemaining() const { return m_waitingPlayersTimer.get(); }
    CountdownTimerNetwork* PreparingTimerRemaining() const { return m_preparingTimer.get(); }
    CountdownTimerNetwork* TimerRemaining() const { return m_matchTimer.get(); }
    CountdownTimerNetwork* PostEndTimerRemaining() const { return m_postEndTimer.get(); }

protected:
    void Describe(Fields& fields);

    std::unique_ptr<CountdownTimerNetwork> m_waitingPlayersTimer;
    std::unique_ptr<CountdownTimerNetwork> m_preparingTimer;
    std::unique_ptr<CountdownTimerNetwork> m_matchTimer;
    std::unique_ptr<CountdownTimerNetwork> m_postEndTimer;
};

/// Everybody for themselves.
class IGameModePVP {
public:
    int playersCount = 1;
    bool useCustomPlayersCount = false;

    /// The custom count where that is in use and the user's settings allow it.
    int PlayersCount() const;
    int CustomPlayersCount() const { return m_customPlayersCount; }
    virtual void SetCustomPlayersCount(int count) { m_customPlayersCount = count; }

protected:
    ~IGameModePVP() = default;

    void Describe(Fields& fields);

private:
    int m_customPlayersCount = 0;
};

class IGameModeTeam {
public:
    int playersInTeam = 1;
    bool friendlyFire = false;
    bool spectatingToOnlySelfTeam = false;
    /// The room's seed decides whether the two sides swap.
    bool flipRandomTeams = false;
    bool useCustomInTeamPlayersCount = false;
    int customInTeamPlayersCount = 0;

    /// The custom count where that is in use and the user's settings allow it.
    int PlayersInTeamCount() const;

protected:
    void Describe(Fields& fields);
};

/// The dead come back. All in seconds.
class IGameModeDM {
public:
    int cooldownLockRespawn = 5;
    /// After the lock; the player may cut it short.
    int cooldownAutoRespawn = 5;
    int cooldownSpawnProtection = 3;

protected:
    void Describe(Fields& fields);
};

class IGameModeRounds {
public:
    int rounds = 3;
    /// Seconds, for each round.
    std::vector<int> roundsPreparingDurations{5, 5, 5};

protected:
    void Describe(Fields& fields);
};

/// The level brings training bots.
class IGameModeWithBots {
public:
    const CharacterStatsConfig* characterStaticBotStatsConfig = nullptr;
    std::string gameplayStaticBotPrefabName;

protected:
    void Describe(Fields& fields);
};

} // namespace game
