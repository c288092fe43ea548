#pragma once

#include "game/core/values/observable_value.h"
#include "game/match/api/game_mode_kinds.h"
#include "game/match/api/game_mode_settings.h"
#include "game/multiplayer/api/team.h"

namespace game {

/// The phases of a match, which the runner takes a mode through in this order.
class IGameModeCore {
public:
    Event<EGameModeState> OnStateChangedEvent;
    Event<> OnSlowMotionStarted;

    virtual ~IGameModeCore() = default;

    virtual Sequence OnInit() = 0;
    virtual Sequence OnStart() = 0;
    virtual Sequence OnProcessing() = 0;
    virtual Sequence OnEnd() = 0;
    virtual Sequence OnDeInit() = 0;

    virtual EGameModeState State() const = 0;
    virtual bool RequestedForceExitFromCurrentGame() const = 0;
    /// For the runner; everybody else asks `IGameProcessor::TryForceExitFromCurrentGame`.
    virtual void ForceExitFromGameMode() = 0;
};

/// A game mode: its authored settings, and the state of its match. One object serves the whole run.
class IGameMode : public IGameModeCore, public GameModeSettings {
public:
    /// The match is decided. Its listeners are dropped at the start and the end of each match.
    ObservableValue<bool> DetectedEndGameCase;
    /// While set, the camera turns to the killer of the watched character.
    bool lookAtToKillerMode = false;

    /// The clock has run out on a match that only the clock ends, which is being settled: nobody is hurt or comes back
    /// any more.
    virtual bool IsFightOver() const { return false; }

    /// Avoids a level that was played three times running.
    virtual int GetRandomLevelId() = 0;
    virtual void MarkLevelIdAsUsed(int levelId) = 0;
    /// The one that the room names, else the first.
    virtual const LevelSettings& GetSyncedLevelToLoad() const = 0;

    /// Has the master spawn the bots, once for the room, and waits for that.
    virtual Sequence SpawnAndInitBots(bool initGameplayData) = 0;

    bool IsGameModeWithTimer() const;
    bool IsGameModeIsPVP() const;
    bool IsGameModeIsTeam() const;
    bool IsGameModeIsDM() const;
    bool IsGameModeIsRounds() const;

    // Null for a mode of another kind.
    IGameModePVP* TryGetGameModePVPSettings();
    IGameModeTeam* TryGetGameModeTeamSettings();
    const IGameModeDM* TryGetGameModeDMSettings() const;
    const IGameModeWithBots* TryGetGameModeWithBotsSettings() const;

    // Null outside a match, and for a phase that the mode lacks.
    CountdownTimerNetwork* TryGetGameModeWaitingPlayersTimer() const;
    CountdownTimerNetwork* TryGetGameModePreparingTimer() const;
    CountdownTimerNetwork* TryGetGameModeTimer() const;
    CountdownTimerNetwork* TryGetGameModePostEndTimer() const;

    /// The places of its room.
    int GetPlayersNeededCount() const;
    bool IsAllowedDamage(Team senderTeam, Team receiverTeam) const;

private:
    /// What kinds of mode it is, found once: the HUD, the bots and the zone ask for the timer every frame.
    struct Kinds {
        const IGameModeDuration* duration = nullptr;
        IGameModePVP* pvp = nullptr;
        IGameModeTeam* team = nullptr;
        const IGameModeDM* dm = nullptr;
        const IGameModeRounds* rounds = nullptr;
        const IGameModeWithBots* withBots = nullptr;
    };
    const Kinds& KnownKinds() const { return m_kinds ? *m_kinds : FindKinds(); }
    /// Not in the constructor, where the object is not yet of its own kind; apart, so that the casts stay out of every
    /// later question.
    [[gnu::noinline]] const Kinds& FindKinds() const;

    mutable std::optional<Kinds> m_kinds;
};

} // namespace game
