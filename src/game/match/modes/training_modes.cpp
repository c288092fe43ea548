/*
 * Runs the two training matches as sequences. Practice waits for the local character's death,
 * shows an empty screen for a few seconds and asks the runner to leave. The tutorial is a timed
 * match whose verdict is either none yet or victory, and it reports its start, a first kill and
 * its end to analytics.
 */
#include "game/match/modes/training_modes.h"

#include "game/backend/api/analytics.h"
#include "game/match/shortcuts.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"

namespace game {

void GM_Practice::Describe(Fields& fields) {
    GM_Base::Describe(fields);
    IGameModeWithBots::Describe(fields);
}

Sequence GM_Practice::Play() {
    constexpr double k_secondsAfterDeath = 4;

    co_await WaitWhile([] { return !LocalCharacter().isDead; });
    // An exit that was requested meanwhile is already under way, so nothing is shown and no second
    // one is asked for.
    if (RequestedForceExitFromCurrentGame())
        co_return;
    // GameProcessor::OnPause checks this flag and leaves the connection alone once it is set.
    DetectedEndGameCase.Set(true);
    UI().Show<IEmptyScreen>();
    co_await RealSeconds(k_secondsAfterDeath);
    Runner().TryForceExitFromCurrentGame(/*isLeaveFromGamePause=*/true);
}

void GM_Tutorial::Describe(Fields& fields) {
    GM_Timed::Describe(fields);
    IGameModeWithBots::Describe(fields);
    fields.Optional("killsToEndTutorial", m_killsToEndTutorial, AtLeast(1));
}

Sequence GM_Tutorial::Play() {
    Profile().tutorialNeed = false;
    Service<Analytics>().SendEventTutorialStarted();
    return GM_Timed::Play();
}

WinRules::Verdict GM_Tutorial::CheckEndGame(const Standings& standings) const {
    // With the default of 3, two kills give no verdict and the third gives victory. Running out of
    // time gives victory too, even with no kills.
    if (standings.isTimeLeft && LocalCharacter().Kills.Value() < m_killsToEndTutorial)
        return std::nullopt;
    return EGameModeResult::Victory;
}

void GM_Tutorial::OnKilledActorByActor(CharacterData& killed, CharacterData& killer) {
    if (Gameplay().KillsCounterInMatch.Value() == 1)
        Service<Analytics>().SendEventTutorialEnemyKilled();
    GM_Timed::OnKilledActorByActor(killed, killer);
}

Sequence GM_Tutorial::OnDeInit() {
    // The timed mode finishes its own clean-up first; only then is completion reported and the
    // window hidden.
    co_await GM_Timed::OnDeInit();
    Service<Analytics>().SendEventTutorialCompleted();
    UI().Hide<ITutorialWindow>(/*instantly=*/true);
}

} // namespace game
