/*
 * Gives the two free-for-all modes their verdicts and what the player sees after a death. The
 * timed flow calls Interlude before CheckEndGame in each frame and waits for any sequence it
 * returns. In the round mode that order lets a knockout be recorded before the verdict is read.
 */
#include "game/match/modes/free_for_all_modes.h"

#include "game/match/shortcuts.h"

namespace game {

WinRules::Verdict GM_PVP::CheckEndGame(const Standings& standings) const {
    return WinRules::LastOneStanding(standings, PlayersCount());
}

Sequence GM_PVP::Interlude(const Standings& standings) {
    const CharacterData& local = LocalCharacter();
    // The look happens once in a fight, and only if the death has a killer.
    if (PlayersCount() == 1 || m_cues.killerLookFor || !local.isDead || !local.killerCharacterData)
        return {};
    m_cues.killerLookFor = &local;
    return LookAtKiller(standings.aliveInOwnTeam > 1);
}

Sequence GM_PVP::LookAtKiller(bool doesFightGoOn) {
    CacheMatchResult();
    co_await DelayProcessing(k_dramaticPause);
    lookAtToKillerMode = true;
    // While others fight on, the look ends after a second pause of 3 seconds; otherwise the camera
    // stays on the killer for the ending.
    if (doesFightGoOn) {
        co_await DelayProcessing(k_dramaticPause);
        lookAtToKillerMode = false;
    }
}

WinRules::Verdict GM_PVP_ROUNDS::CheckEndGame(const Standings& standings) const {
    return WinRules::LastOneStandingRound(standings, PlayersCount());
}

Sequence GM_PVP_ROUNDS::Interlude(const Standings& standings) {
    if (PlayersCount() == 1)
        return {};
    const bool isKnockout = standings.aliveInOwnTeam < 2;
    // This has to happen before the standings are read again, or the last kill could count as a
    // time-out.
    if (isKnockout)
        StopTimerForKnockout();
    // BeginKillerLook marks the death as seen, so it is asked last, once the other conditions
    // hold.
    if (!m_cues.killerLookFor && !standings.isLocalAlive && BeginKillerLook())
        return LookAtKiller(isKnockout);
    // The survivor has no killer to look at and gets the slow motion alone.
    return isKnockout && standings.isLocalAlive ? PlayRoundSlowMotion() : Sequence();
}

bool GM_PVP_ROUNDS::IsOneEnemyLeft(const Standings& standings) const {
    return IsLastRound() && FreeForAll::IsOneEnemyLeft(standings);
}

} // namespace game
