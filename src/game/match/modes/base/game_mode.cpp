/*
 * Tells what kinds of mode an object is, and hands out the settings, timers and rules that follow
 * from them. The first question runs the dynamic casts and keeps their results in m_kinds; later
 * ones read the kept pointers. A null pointer there means that the mode is not of that kind.
 */
#include "game/match/api/game_mode.h"

namespace game {
namespace {

constexpr int k_sidesOfATeamMatch = 2;

} // namespace

const IGameMode::Kinds& IGameMode::FindKinds() const {
    // The PVP and team settings are handed out for writing, so these two casts need a non-const
    // object.
    auto* self = const_cast<IGameMode*>(this);
    return m_kinds.emplace(Kinds{dynamic_cast<const IGameModeDuration*>(this), dynamic_cast<IGameModePVP*>(self),
                                 dynamic_cast<IGameModeTeam*>(self), dynamic_cast<const IGameModeDM*>(this),
                                 dynamic_cast<const IGameModeRounds*>(this),
                                 dynamic_cast<const IGameModeWithBots*>(this)});
}

bool IGameMode::IsGameModeWithTimer() const {
    return KnownKinds().duration;
}

bool IGameMode::IsGameModeIsPVP() const {
    return KnownKinds().pvp;
}

bool IGameMode::IsGameModeIsTeam() const {
    return KnownKinds().team;
}

bool IGameMode::IsGameModeIsDM() const {
    return KnownKinds().dm;
}

bool IGameMode::IsGameModeIsRounds() const {
    return KnownKinds().rounds;
}

IGameModePVP* IGameMode::TryGetGameModePVPSettings() {
    return KnownKinds().pvp;
}

IGameModeTeam* IGameMode::TryGetGameModeTeamSettings() {
    return KnownKinds().team;
}

const IGameModeDM* IGameMode::TryGetGameModeDMSettings() const {
    return KnownKinds().dm;
}

const IGameModeWithBots* IGameMode::TryGetGameModeWithBotsSettings() const {
    return KnownKinds().withBots;
}

CountdownTimerNetwork* IGameMode::TryGetGameModeWaitingPlayersTimer() const {
    const auto* timed = KnownKinds().duration;
    // A duration of 0 leaves the phase out, so its timer is withheld even if one exists. The match
    // timer needs no such test, as its duration must be positive.
    return timed && timed->waitingPlayersDuration > 0 ? timed->WaitingPlayersTimerRemaining() : nullptr;
}

CountdownTimerNetwork* IGameMode::TryGetGameModePreparingTimer() const {
    const auto* timed = KnownKinds().duration;
    return timed && timed->preparingDuration > 0 ? timed->PreparingTimerRemaining() : nullptr;
}

CountdownTimerNetwork* IGameMode::TryGetGameModeTimer() const {
    const auto* timed = KnownKinds().duration;
    return timed ? timed->TimerRemaining() : nullptr;
}

CountdownTimerNetwork* IGameMode::TryGetGameModePostEndTimer() const {
    const auto* timed = KnownKinds().duration;
    return timed && timed->postEndDuration > 0 ? timed->PostEndTimerRemaining() : nullptr;
}

int IGameMode::GetPlayersNeededCount() const {
    // Teams are asked first, so they decide for a mode of both kinds: 4 in a team give 2 * 4 = 8
    // places.
    if (const auto* teams = KnownKinds().team)
        return k_sidesOfATeamMatch * teams->PlayersInTeamCount();
    const auto* freeForAll = KnownKinds().pvp;
    return freeForAll ? freeForAll->PlayersCount() : 1;
}

bool IGameMode::IsAllowedDamage(Team senderTeam, Team receiverTeam) const {
    // Only a team mode with friendlyFire off forbids damage, and only between equal teams.
    const auto* teams = senderTeam == receiverTeam ? KnownKinds().team : nullptr;
    return !teams || teams->friendlyFire;
}

} // namespace game
