/*
 * Runs one match at a time and stands between the mode, the network and everything that listens
 * for match events. LaunchGame resets the shared state and starts the match sequence; deaths and
 * kills then pass through here into the gameplay state and on to the listeners. When the
 * connection is lost or the app is paused, it decides whether the match goes on offline or is
 * left.
 */
#include "game/match/runner/game_processor.h"

#include "game/ai/brain/ai_update.h"
#include "game/app/api/application_state_context.h"
#include "game/app/api/loop.h"
#include "game/app/scenes/scene_loader.h"
#include "game/backend/api/analytics.h"
#include "game/character/core/api/character_handler.h"
#include "game/match/modes/base/mode_audio.h"
#include "game/match/runner/bad_ping_watchdog.h"
#include "game/match/shortcuts.h"

namespace game {
namespace {

constexpr float k_lobbyMusicFadeSeconds = 1;
constexpr double k_killAnnouncementDelay = 1;
/// With less on the clock, the announcement of a kill would run into that of the result.
constexpr float k_secondsForKillAnnouncement = 1.25f;

} // namespace

GameProcessor::GameProcessor()
    : m_sceneLoader(std::make_unique<game::SceneLoader>()), m_aiUpdate(std::make_unique<game::AIUpdate>()) {
    Game::CoreHandle().Loop().PauseEvent.Add(this, &GameProcessor::OnPause);
    NetEvents().OnPreDisconnectedEvent.Add(this, &GameProcessor::OnPreDisconnected);
    NetEvents().OnDisconnectedEvent.Add(this, &GameProcessor::OnDisconnected);
}

GameProcessor::~GameProcessor() = default;

bool GameProcessor::LaunchGame(IGameMode& gameMode) {
    // The exchange sets the flag and returns its old value, so a second call during a match
    // changes nothing and returns false.
    if (std::exchange(m_isProcessing, true))
        return false;
    m_mode = &gameMode;
    // These flags may still be set from the previous match.
    m_isLeaveFromSpectatingRequested = false;
    m_isLeaveFromPauseRequested = false;
    m_needShowDialogOfBadPing = false;

    Profile().TrySendLatestMatchDefeatResultData();
    // Must come before Processing starts, or the new match would begin with the last one's state.
    Gameplay().Reset();
    Game::State().TransitionToGameplay();
    Game::CoreHandle().AudioManager().EnableMusicAudioMixerSfxEffects(false);
    Game::CoreHandle().AudioManager().StopMusicFadeOut(k_lobbyMusicFadeSeconds);
    StartSequence(*this, Processing());

    // A player alone in the room needs no connection. This comes before the watchdog's test, which
    // then finds the match offline and does not start.
    if (Net().InRoom() && Net().CurrentRoom()->PlayerCount() == 1)
        Net().GoOffline();
    if (BadPingWatchdog::IsNeeded(gameMode))
        m_checkBadPingProcessing = StartSequence(*this, BadPingWatchdog::CheckBadPingProcessing(&gameMode));
    return true;
}

bool GameProcessor::TryForceExitFromCurrentGame(bool isLeaveFromGamePause, bool isLeaveFromSpectating) {
    // Without a mode there is nothing to leave, and the flags keep their values.
    if (!m_mode)
        return false;
    m_mode->ForceExitFromGameMode();
    m_isLeaveFromPauseRequested = isLeaveFromGamePause;
    m_isLeaveFromSpectatingRequested = isLeaveFromSpectating;
    return true;
}

void GameProcessor::OnDiedActor(CharacterData* died, int64_t deathTimestamp, CharacterDamageTagDetector tag) {
    if (!died)
        return;
    // The gameplay state is updated before the event, so listeners already find this death in it.
    Gameplay().OnDiedActor(died, deathTimestamp);
    OnDiedActorEvent(*died, tag);
}

void GameProcessor::OnKilledActorByActor(CharacterData* killed, CharacterData* killer, int64_t killTimestamp,
                                         CharacterDamageTagDetector tag, const WeaponConfig* killerWeaponConfig) {
    // Without a killer it is a plain death. If nobody was killed either, OnDiedActor returns at
    // once.
    if (!killed || !killer)
        return OnDiedActor(killed, killTimestamp, tag);
    // The announcement is for the local user's own kills, and training has none.
    if (m_mode && !m_mode->IsTraining() && killer->isLocalUser)
        StartSequence(*this, OnKilledActorByActorSfxProcessing(tag));
    Gameplay().OnKilledActorByActor(killed, killer, tag, killTimestamp);
    OnKilledActorByActorEvent(*killed, *killer, tag, killerWeaponConfig);
}

void GameProcessor::OnCompletedGameResult(IGameMode& gameMode, EGameModeResult result) {
    OnCompletedGameResultEvent(gameMode, result);
}

Sequence GameProcessor::OnKilledActorByActorSfxProcessing(CharacterDamageTagDetector tag) const {
    co_await RealSeconds(k_killAnnouncementDelay);
    // The mode is looked up after the delay, because the match may have ended during it. A clock
    // with 1.25 s or less keeps silent.
    const CountdownTimerNetwork* timer = m_mode ? m_mode->TryGetGameModeTimer() : nullptr;
    if (!timer || !timer->IsOn() || timer->TotalSeconds() <= k_secondsForKillAnnouncement)
        co_return;
    const bool isHeadshot = tag == CharacterDamageTagDetector::PlayerBodyHead;
    ModeAudio::AnnounceOneOf(isHeadshot ? Game::Config().onKillHeadshotMessages : Game::Config().onKillMessages,
                             SoundPriority::_2);
}

bool GameProcessor::IsLostInPlay(DisconnectCause cause) const {
    // Leaving on purpose is no loss, nor is a disconnect before the match was launched.
    return cause != DisconnectCause::ByClient && m_isGameLaunched;
}

void GameProcessor::PlayOnOffline() {
    // Offline there is no ping to judge, so the watchdog stops too.
    m_checkBadPingProcessing.Stop();
    Net().GoOffline();
}

void GameProcessor::OnPreDisconnected(DisconnectCause cause) {
    // Going offline before the disconnect completes is what lets the match go on: OnDisconnected
    // then finds the network offline and does not leave.
    if (IsLostInPlay(cause))
        PlayOnOffline();
}

void GameProcessor::OnDisconnected(DisconnectCause cause) {
    if (!IsLostInPlay(cause))
        return;
    Service<Analytics>().SendEventSpontaneousDisconnect(EnumName(cause));
    // Reached while still online only if the switch to offline did not take hold, and then the
    // match is left.
    if (!Net().IsOffline())
        TryForceExitFromCurrentGame();
}

void GameProcessor::OnPause(bool isPaused) {
    // An offline match has no room to leave, and a decided one is left to finish.
    if (Net().IsOffline() || !m_mode || m_mode->DetectedEndGameCase.Value())
        return;
    if (isPaused && Net().InRoom()) {
        Net().LeaveRoom();
        // Sent at once, since a paused app may not get to send it later.
        Net().Flush();
    } else if (!isPaused && m_isGameLaunched) {
        // The room was left at the pause, so the player returns to the same match offline.
        PlayOnOffline();
    }
}

} // namespace game
