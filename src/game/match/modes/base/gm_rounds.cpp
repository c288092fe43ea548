/*
 * Plays a match as a series of rounds on top of the timed flow, until the rounds decide the match
 * or a forced exit is requested. Play drives each round through reset, preparation, clock, fight,
 * counting and banner, then waits out the post-end countdown before the next. The knockout and
 * slow-motion flags belong to one round: BeginRound clears them, and the fight's interludes set
 * them before the verdict is read.
 */
#include "game/match/modes/base/gm_rounds.h"

#include "game/match/shortcuts.h"
#include "game/ui/hud/api/hud_banners.h"

namespace game {

void GM_Rounds::Describe(Fields& fields) {
    GM_Timed::Describe(fields);
    IGameModeRounds::Describe(fields);
}

Sequence GM_Rounds::Play() {
    for (m_currentRound = 0; !RequestedForceExitFromCurrentGame(); ++m_currentRound) {
        const bool isFirst = m_currentRound == 0;
        BeginRound();
        // Players are waited for only once; later rounds go straight to their own preparing time.
        if (isFirst)
            co_await WaitForPlayers();
        co_await Prepare(static_cast<float>(roundsPreparingDurations[m_currentRound]), isFirst);
        StartMatchTimer(isFirst);

        WinRules::Verdict roundResult;
        co_await Fight(&roundResult);
        // An empty verdict means that the fight was left by a forced exit, so nothing is counted
        // or shown.
        if (!roundResult)
            co_return;

        // The clock's stop event leads to OnTimerRemainingStop, which starts the post-end
        // countdown that the end of this loop waits for.
        m_matchTimer->Stop();
        const WinRules::Verdict matchResult = CountRound(*roundResult);
        co_await ShowRoundResult(*roundResult);
        if (matchResult) {
            DecideMatch(*matchResult);
            co_await AnnounceResult(*matchResult);
            co_return;
        }
        co_await WaitFor(m_postEndTimer.get());
    }
}

void GM_Rounds::BeginRound() {
    m_isKnockout = false;
    m_hasPlayedSlowMotion = false;
    Gameplay().CurrentRound.Set(m_currentRound + 1);
}

WinRules::Verdict GM_Rounds::CountRound(EGameModeResult result) const {
    GameplayData& gameplay = Gameplay();
    // A tie adds to neither list but still uses up a round. Of three rounds, a win, a tie and a
    // loss give 1 to 1 after 3 played, which ties the match.
    if (result != EGameModeResult::Tie) {
        const bool isWon = result == EGameModeResult::Victory;
        gameplay.userRoundsResults.push_back(isWon);
        if (GetPlayersNeededCount() > 1)
            gameplay.enemyRoundsResults.push_back(!isWon);
    }
    return WinRules::BestOfRounds(gameplay.GetUserRoundsResult(true), gameplay.GetUserRoundsResult(false),
                                  m_currentRound + 1, rounds);
}

Sequence GM_Rounds::ShowRoundResult(EGameModeResult result) {
    co_await PlayRoundSlowMotion();
    Gameplay().OnUserRoundResult(m_currentRound + 1, result);
    co_await Until(
        [this] { return !Service<HudBanners>().isRoundResultDisplaying || IsRequestForceExitOrLeavingFromRoom(); });
}

Standings GM_Rounds::ReadStandings() const {
    Standings standings = GM_Timed::ReadStandings();
    // A knockout stops the clock, which alone would read as a time-out and turn a won duel round
    // into a tie.
    standings.isTimeLeft = standings.isTimeLeft || m_isKnockout;
    return standings;
}

void GM_Rounds::StopTimerForKnockout() {
    // The clock must be read before it is stopped. If it had already run out, the flag stays false
    // and the round remains a time-out; once set, repeated calls keep it.
    m_isKnockout = m_isKnockout || m_matchTimer->IsOn();
    m_matchTimer->Stop();
}

Sequence GM_Rounds::PlayRoundSlowMotion() {
    // The first caller in a round gets the slow motion, later ones an empty sequence, so
    // ShowRoundResult can ask again without playing it twice.
    return std::exchange(m_hasPlayedSlowMotion, true) ? Sequence() : SlowMotionProcessing(k_dramaticPause);
}

Sequence GM_Rounds::LookAtKiller(bool isKnockout) {
    // A death that does not end the round takes a plain delay and leaves the slow motion for the
    // deciding moment.
    co_await (isKnockout ? PlayRoundSlowMotion() : DelayProcessing(k_dramaticPause));
    lookAtToKillerMode = true;
}

} // namespace game
