#include "game/match/modes/team_modes.h"

#include "game/match/modes/base/mode_audio.h"
#include "game/match/shortcuts.h"

namespace game {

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
    return WinRules::HigherScore(standings);
}

Sequence GM_DM_TEAM::Interlude(const Standings& standings) {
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

void GM_DM_TEAM::OnThirtySecondsLeft() {
    ModeAudio::PlayPreFinishMusic(*this);
}

} // namespace game
