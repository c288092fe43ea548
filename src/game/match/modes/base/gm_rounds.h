#pragma once

#include "game/match/modes/base/gm_timed.h"

namespace game {

/// A series of fights, each decided by `CheckEndGame`. The level's `Rounds_Reviver` brings everybody back in between.
class GM_Rounds : public GM_Timed, public IGameModeRounds {
public:
    void Describe(Fields& fields) override;

protected:
    bool IsLastRound() const { return m_currentRound >= rounds - 1; }

    /// Ends the round's time without that counting as a time-out.
    void StopTimerForKnockout();
    /// A round has one slow motion: at its last kill where the mode asks for that, else once it is decided.
    Sequence PlayRoundSlowMotion();
    Sequence LookAtKiller(bool isKnockout);

private:
    Sequence Play() final;
    Standings ReadStandings() const final;
    float SecondsAfterResult() const final { return 3; }

    void BeginRound();
    WinRules::Verdict CountRound(EGameModeResult result) const;
    Sequence ShowRoundResult(EGameModeResult result);

    /// From 0.
    int m_currentRound = 0;
    bool m_isKnockout = false;
    bool m_hasPlayedSlowMotion = false;
};

} // namespace game
