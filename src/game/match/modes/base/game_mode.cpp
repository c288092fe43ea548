#include "game/match/api/game_mode.h"

namespace game {
namespace {

constexpr int k_sidesOfATeamMatch = 2;

template <typename Kind>
const Kind* As(const IGameMode& mode) {
    return dynamic_cast<const Kind*>(&mode);
}

} // namespace

bool IGameMode::IsGameModeWithTimer() const {
    return As<IGameModeDuration>(*this);
}

bool IGameMode::IsGameModeIsPVP() const {
    return As<IGameModePVP>(*this);
}

bool IGameMode::IsGameModeIsTeam() const {
    return As<IGameModeTeam>(*this);
}

bool IGameMode::IsGameModeIsDM() const {
    return As<IGameModeDM>(*this);
}

bool IGameMode::IsGameModeIsRounds() const {
    return As<IGameModeRounds>(*this);
}

IGameModePVP* IGameMode::TryGetGameModePVPSettings() {
    return dynamic_cast<IGameModePVP*>(this);
}

IGameModeTeam* IGameMode::TryGetGameModeTeamSettings() {
    return dynamic_cast<IGameModeTeam*>(this);
}

const IGameModeDM* IGameMode::TryGetGameModeDMSettings() const {
    return As<IGameModeDM>(*this);
}

const IGameModeWithBots* IGameMode::TryGetGameModeWithBotsSettings() const {
    return As<IGameModeWithBots>(*this);
}

CountdownTimerNetwork* IGameMode::TryGetGameModeWaitingPlayersTimer() const {
    const auto* timed = As<IGameModeDuration>(*this);
    return timed && timed->waitingPlayersDuration > 0 ? timed->WaitingPlayersTimerRemaining() : nullptr;
}

CountdownTimerNetwork* IGameMode::TryGetGameModePreparingTimer() const {
    const auto* timed = As<IGameModeDuration>(*this);
    return timed && timed->preparingDuration > 0 ? timed->PreparingTimerRemaining() : nullptr;
}

CountdownTimerNetwork* IGameMode::TryGetGameModeTimer() const {
    const auto* timed = As<IGameModeDuration>(*this);
    return timed ? timed->TimerRemaining() : nullptr;
}

CountdownTimerNetwork* IGameMode::TryGetGameModePostEndTimer() const {
    const auto* timed = As<IGameModeDuration>(*this);
    return timed && timed->postEndDuration > 0 ? timed->PostEndTimerRemaining() : nullptr;
}

int IGameMode::GetPlayersNeededCount() const {
    if (const auto* teams = As<IGameModeTeam>(*this))
        return k_sidesOfATeamMatch * teams->PlayersInTeamCount();
    const auto* freeForAll = As<IGameModePVP>(*this);
    return freeForAll ? freeForAll->PlayersCount() : 1;
}

bool IGameMode::IsAllowedDamage(Team senderTeam, Team receiverTeam) const {
    const auto* teams = senderTeam == receiverTeam ? As<IGameModeTeam>(*this) : nullptr;
    return !teams || teams->friendlyFire;
}

} // namespace game
