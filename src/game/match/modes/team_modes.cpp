/*
 * Gives the team modes their verdicts and their looks at the killer, and settles the end of the
 * deathmatch between all games in the room. The two elimination modes decide from who is alive. In
 * the deathmatch the clock's stop closes the fight, Interlude then runs Settle, and CheckEndGame
 * holds back its verdict until m_ending says that the score is settled.
 */
#include "game/match/modes/team_modes.h"

#include "game/match/modes/base/mode_audio.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/shortcuts.h"
#include "protocol/link.h"

namespace game {
namespace {

using NetworkingPlayer::FightClosing;

/// A player who never tells a step holds up the result no longer than the room takes to count a silent player as lost.
constexpr double k_longestSettleSeconds = protocol::k_linkTimeoutMs / 1000.0;

bool HaveAllOthersClosed(FightClosing closing) {
    // Outside a shared room there is nobody to wait for.
    if (IsLeavingOrDisconnect() || !Net().InRoom() || Net().IsOffline())
        return true;
    return std::ranges::all_of(Net().CurrentRoom()->Players(), [closing](const Player* player) {
        // The steps are compared by order, so a player already at Counted also passes the wait for
        // Ceasefire.
        return player->IsLocal() || NetworkingPlayer::GetFightClosing(*player) >= closing;
    });
}

} // namespace

WinRules::Verdict GM_PVP_TEAM::CheckEndGame(const Standings& standings) const {
    // The plain rule gives a defeat as soon as the own team is dead. A spectator's verdict waits
    // instead while time is left and at least two enemy teams still fight.
    const bool isWatchingOthersFight = m_cues.spectating && standings.isTimeLeft && standings.enemies.teamsAlive > 1;
    return isWatchingOthersFight ? std::nullopt : WinRules::LastTeamStanding(standings);
}

Sequence GM_PVP_TEAM::Interlude(const Standings& standings) {
    return BeginKillerLook() ? LookAtKiller(standings.aliveInOwnTeam > 0) : Sequence();
}

Sequence GM_PVP_TEAM::LookAtKiller(bool isTeamAlive) {
    // The watched character may be a teammate, whose death must not cache the local player's
    // result.
    if (WatchedCharacter().isLocalUser)
        CacheMatchResult();
    co_await DelayProcessing(k_dramaticPause);
    lookAtToKillerMode = true;
    // With a teammate alive the fight goes on, so the look gets its own 3 seconds before the loop
    // resumes.
    if (isTeamAlive)
        co_await DelayProcessing(k_dramaticPause);
}

WinRules::Verdict GM_PVP_TEAM_ROUNDS::CheckEndGame(const Standings& standings) const {
    return WinRules::LastTeamStandingRound(standings);
}

Sequence GM_PVP_TEAM_ROUNDS::Interlude(const Standings& standings) {
    const bool isKnockout = standings.aliveInOwnTeam == 0;
    // The clock is stopped before the look begins, so that it cannot run out during the pause.
    if (isKnockout)
        StopTimerForKnockout();
    return BeginKillerLook() ? LookAtKiller(isKnockout) : Sequence();
}

bool GM_PVP_TEAM_ROUNDS::IsOneEnemyLeft(const Standings& standings) const {
    return IsLastRound() && InTeams::IsOneEnemyLeft(standings);
}

Sequence GM_DM_TEAM::OnInit() {
    co_await InTeams::OnInit();
    // The ending is reset with each start of the mode, and the handler is added only after the
    // base has created the timer.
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
    // Running out of time is not enough: until the score is settled, a late death could still
    // change it.
    return m_ending.isSettled ? WinRules::HigherScore(standings) : std::nullopt;
}

Sequence GM_DM_TEAM::Interlude(const Standings& standings) {
    // Fight waits for Settle and then asks for the verdict in the same pass, so settling runs
    // once.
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
    // The player may have been revived during the pause, so the state is read afresh.
    lookAtToKillerMode = LocalCharacter().isDead;
}

/// When the clock runs out: after every hit that this game dealt, and before it can deal another.
void GM_DM_TEAM::CloseFight() {
    // Both the clock's stop and Settle come here; only the first call finds the fight open, so a
    // later one cannot take back a step.
    if (State() == EGameModeState::Processing && m_ending.closing == FightClosing::Open)
        TellClosing(FightClosing::Ceasefire);
}

void GM_DM_TEAM::TellClosing(FightClosing closing) {
    // The own step is kept even when there is no room to tell, since IsFightOver reads it.
    m_ending.closing = closing;
    if (Net().InRoom() && !IsLeavingOrDisconnect())
        NetworkingPlayer::SetFightClosing(Net().LocalPlayer(), closing);
}

Sequence GM_DM_TEAM::Settle() {
    // A match without a clock is over at once.
    CloseFight();
    // One deadline covers both waits: time spent on the first is missing from the second, and
    // after it the match is settled with the score known by then.
    const double giveUpAt = Time::Real() + k_longestSettleSeconds;
    const auto waitFor = [this, giveUpAt](FightClosing closing) {
        return WaitWhile([giveUpAt, closing] { return !HaveAllOthersClosed(closing) && Time::Real() < giveUpAt; });
    };
    co_await waitFor(FightClosing::Ceasefire);
    // The hits that the others dealt have all been taken here, and the deaths that they caused told.
    TellClosing(FightClosing::Counted);
    co_await waitFor(FightClosing::Counted);
    m_ending.isSettled = true;
}

void GM_DM_TEAM::OnThirtySecondsLeft() {
    // Modes that announce the last enemy start this music there; here that cue never comes, so the
    // clock starts it.
    ModeAudio::PlayPreFinishMusic(*this);
}

} // namespace game
