#pragma once

#include "game/match/modes/base/gm_base.h"
#include "game/match/modes/base/win_rules.h"

namespace game {

/// A match against the clock: waiting, preparing, the fight, and its ending. A mode adds its win rule and says what the
/// player sees and hears meanwhile.
class GM_Timed : public GM_Base, public IGameModeDuration {
public:
    Sequence OnInit() override;
    Sequence OnDeInit() override;

    void Describe(Fields& fields) override;

protected:
    /// For how long the slow motion, and each half of a look at the killer, lasts.
    static constexpr float k_dramaticPause = 3;

    Sequence Play() override;

    virtual WinRules::Verdict CheckEndGame(const Standings& standings) const = 0;
    /// Asked every frame of the fight, which waits for the sequence, if there is one.
    virtual Sequence Interlude(const Standings&) { return {}; }
    virtual bool IsOneEnemyLeft(const Standings&) const { return false; }
    virtual bool CheckSpectatingMode(const Standings&) const { return false; }
    virtual bool AnnouncesSkydive() const { return true; }
    virtual void OnThirtySecondsLeft() {}
    virtual float SecondsAfterResult() const { return 2; }
    virtual Standings ReadStandings() const;

    Sequence WaitForPlayers();
    /// A negative duration is the authored one.
    Sequence Prepare(float customDuration, bool isFirstTime);
    void StartMatchTimer(bool isFirstTime);
    /// Runs until `CheckEndGame` decides; the verdict stays empty on a forced exit.
    /// Plays until the verdict, which it writes to the caller's.
    Sequence Fight(WinRules::Verdict* verdict);
    void DecideMatch(EGameModeResult result);
    Sequence AnnounceResult(EGameModeResult result);
    Sequence WaitFor(const CountdownTimerNetwork* timer) const;

    /// Whom the camera follows.
    static CharacterData& WatchedCharacter();
    /// True once for each death of the watched character, provided there is a living killer to look at.
    bool BeginKillerLook();

    /// What happens once in a fight.
    struct Cues {
        bool oneEnemyLeft = false;
        bool spectating = false;
        /// For whose death the killer was last looked at.
        const CharacterData* killerLookFor = nullptr;
    };
    Cues m_cues;

private:
    void PlayOneEnemyLeft();
    void OnTimerRemainingTick(CountdownTimerNetwork& timer);
    void OnTimerRemainingStop();
    void ShowEmptyScreen() const;

    bool m_is30SecondsLeftMessageSended = false;
};

} // namespace game
