/*
 * Decides whether a match needs a ping check, and runs that check frame by frame. Time over the
 * limit is added up while the match is being played and starts again from zero at each good frame.
 * Once it reaches the timeout, the player is reported and taken out.
 */
#include "game/match/runner/bad_ping_watchdog.h"

#include "game/app/api/loop.h"
#include "game/app/api/session.h"
#include "game/backend/api/analytics.h"
#include "game/match/shortcuts.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"

namespace game::BadPingWatchdog {
namespace {

bool IsStillNeeded(const IGameMode& mode) {
    const CountdownTimerNetwork* timer = mode.TryGetGameModeTimer();
    // Any one of these ends the check for good, because the loop does not start again.
    return !mode.RequestedForceExitFromCurrentGame() && !Gameplay().AllLiveCharactersIsBots() &&
           !(timer && timer->TimerEstimated()) && !UI().IsShown<ISpectatingScreen>();
}

bool IsBeingPlayed(const IGameMode& mode) {
    const CountdownTimerNetwork* timer = mode.TryGetGameModeTimer();
    // A stopped clock or a paused loop only resets the count; the check itself goes on.
    return timer && timer->IsOn() && !Game::CoreHandle().Loop().IsPaused();
}

} // namespace

bool IsNeeded(const IGameMode& mode) {
    const RemoteConfigData& config = Game::CoreHandle().Session().RemoteConfig();
    // A limit of 0 or less, or a negative delta, turns the check off. Offline or alone in a room
    // there is nobody to protect from the lag.
    return !mode.IsTraining() && mode.IsGameModeWithTimer() && config.pingLimit > 0 && config.pingLimitDelta >= 0 &&
           !Net().IsOffline() && Net().InRoom() && Net().CurrentRoom()->PlayerCount() > 1;
}

Sequence CheckBadPingProcessing(Ref<IGameMode> mode) {
    const RemoteConfigData& config = Game::CoreHandle().Session().RemoteConfig();
    // With a limit of 150 and a delta of 50, a ping of 200 still passes and 201 counts as too
    // high.
    const int limit = config.pingLimit + config.pingLimitDelta;
    const float timeout = config.pingKickTimeout;

    for (float secondsOverLimit = 0; IsStillNeeded(*mode);) {
        const int ping = Net().RoundTripMs();
        if (!IsBeingPlayed(*mode) || ping <= limit) {
            // Only an unbroken stretch counts: with a timeout of 5 s, 4 s over the limit and one
            // good frame start again at zero.
            secondsOverLimit = 0;
        } else if ((secondsOverLimit += Time::UnscaledDelta()) >= timeout) {
            Service<Analytics>().SendEventPingPlayerKicked(ping);
            Runner().SetNeedShowDialogOfBadPing(true);
            Runner().TryForceExitFromCurrentGame();
            co_return;
        }
        co_await NextFrame();
    }
}

} // namespace game::BadPingWatchdog
