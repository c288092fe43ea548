#include "game/match/modes/team_modes.h"

#include "game/match/modes/base/mode_audio.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/networking_player.h"
#include "game/multiplayer/shortcuts.h"
#include "protocol/link.h"

namespace game {
namespace {

/// A player who never says that its fight is over holds up the result no longer than the room takes to count a silent
/// player as lost.
constexpr double k_longestSettleSeconds = protocol::k_linkTimeoutMs / 1000.0;

bool HasEverybodyElseClosedTheFight() {
    if (IsLeavingOrDisconnect() || !Net().InRoom() || Net().IsOffline())
        return true;
    return std::ranges::all_of(Net().CurrentRoom()->Players(), [](const Player* player) {
        return player->IsLocal() || NetworkingPlayer::GetIsFightClosed(*player);
    });
}

} // namespace

WinRules::Verdict GM_PVP_TEAM::CheckEndGame(const Standings& standings) const {
    const bool isWatchingOthersFight = m_cues.spectating && standings.isTimeLeft && standings.enemies.teamsAlive > 1;
    return isWatchingOthersFight ? std::nullopt : WinRules::LastTeamStanding(standings);
}

Sequence GM_PVP_TEAM::Interlude(const Standings& standings) {
    return BeginKillerLook() ? LookAtKiller(standings.aliveInOwnTeam > 0) : Sequence();
}

Sequence GM_PVP_TEAM::LookAtKiller(bool isTeamAlive) {
    if (WatchedCharacter().isLocalUser)
        CacheMatchResult();
    co_await DelayProcessing(k_dramaticPause);
    lookAtToKillerMode = true;
    if (isTeamAlive)
        co_await DelayProcessing(k_dramaticPause);
}

WinRules::Verdict GM_PVP_TEAM_ROUNDS::CheckEndGame(const Standings& standings) const {
    return WinRules::LastTeamStandingRound(standings);
}

Sequence GM_PVP_TEAM_ROUNDS::Interlude(const Standings& standings) {
    const bool isKnockout = standings.aliveInOwnTeam == 0;
    if (isKnockout)
        StopTimerForKnockout();
    return BeginKillerLook() ? LookAtKiller(isKnockout) : Sequence();
}

bool GM_PVP_TEAM_ROUNDS::IsOneEnemyLeft(const Standings& standings) const {
    return IsLastRound() && InTeams::IsOneEnemyLeft(standings);
}

Sequence GM_DM_TEAM::OnInit() {
    co_await InTeams::OnInit();
    m_ending = {};
    m_matchTimer->OnStopEvent.Add(this, &GM_DM_TEAM::CloseFight);
}

void GM_DM_TEAM::Describe(Fields& fields) {
    InTeams::Describe(fields);
    IGameModeDM::Describe(fields);
}

CharacterSlots GM_DM_TEAM::Distribute(const Lineup& lineup) const {
    return Distribution::RedAgainstBlue(lineup, PlayersInTeamCount(), Rng());
}

Sequence GM_DM_TEAM::Play() {
    constexpr float k_musicFadeSeconds = 0.75f;
    Game::CoreHandle().AudioManager().StopMusicFadeOut(k_musicFadeSeconds);
    return GM_Timed::Play();
}

WinRules::Verdict GM_DM_TEAM::CheckEndGame(const Standings& standings) const {
    return m_ending.isSettled ? WinRules::HigherScore(standings) : std::nullopt;
}

Sequence GM_DM_TEAM::Interlude(const Standings& standings) {
    if (!standings.isTimeLeft)
        return m_ending.isSettled ? Sequence() : Settle();
    const CharacterData& local = LocalCharacter();
    if (standings.isLocalAlive)
        m_cues.killerLookFor = nullptr;
    else if (local.killerCharacterData && !std::exchange(m_cues.killerLookFor, &local))
        return LookAtKiller();
    return {};
}

Sequence GM_DM_TEAM::LookAtKiller() {
    CacheMatchResult();
    co_await DelayProcessing(k_dramaticPause);
    lookAtToKillerMode = LocalCharacter().isDead;
}

/// When the clock runs out: after all this game has sent of the fight, and before anything more can happen in it.
void GM_DM_TEAM::CloseFight() {
    if (State() != EGameModeState::Processing || std::exchange(m_ending.isFightOver, true))
        return;
    if (Net().InRoom() && !IsLeavingOrDisconnect())
        NetworkingPlayer::SetIsFightClosed(Net().LocalPlayer(), true);
}

Sequence GM_DM_TEAM::Settle() {
    // A match without a clock is over at once.
    CloseFight();
    const double giveUpAt = Time::Real() + k_longestSettleSeconds;
    co_await WaitWhile([this, giveUpAt] {
        return !RequestedForceExitFromCurrentGame() && !HasEverybodyElseClosedTheFight() && Time::Real() < giveUpAt;
    });
    m_ending.isSettled = true;
}

void GM_DM_TEAM::OnThirtySecondsLeft() {
    ModeAudio::PlayPreFinishMusic(*this);
}

} // namespace game
