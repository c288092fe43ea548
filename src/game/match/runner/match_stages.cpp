/*
 * Runs a match as a chain of coroutines: load the level behind a loading screen, start the mode,
 * show the versus and match screens, play, unload, settle the results and disconnect. Processing
 * is the spine; it wraps the stages up to the settlement in Guarded, so one that throws is logged
 * and the next still runs. m_mode must stay set until ReturnToLobbyServer, since the waits ask it
 * for a forced exit. m_isGameLaunched, set on the way in, later helps SettleMatch choose between a
 * result screen and the lobby.
 */
#include "game/ai/brain/ai_update.h"
#include "game/app/api/application_state_context.h"
#include "game/app/api/audio_names.h"
#include "game/app/api/level_settings.h"
#include "game/app/api/scene_loader.h"
#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_handler.h"
#include "game/data/api/game_actions.h"
#include "game/match/modes/base/mode_audio.h"
#include "game/match/own_party.h"
#include "game/match/runner/game_processor.h"
#include "game/match/runner/match_ledger.h"
#include "game/match/shortcuts.h"
#include "game/meta/api/ads_module.h"
#include "game/meta/api/friends_system.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"

namespace game {
namespace {

constexpr double k_loadingBeatSeconds = 0.3;
/// The level's objects start in this time, before any message reaches them.
constexpr double k_levelSettleSeconds = 1;
/// Where nothing of a level that is being built can be heard.
constexpr Vector3 k_outOfEarshot{0, 1000, 0};
constexpr float k_resultMusicFadeSeconds = 1;
constexpr float k_menuMusicRefrainAt = 27.5f;

/// A match must reach its end whatever fails on the way, or the player would never leave the loading screen.
Sequence Guarded(Sequence stage) {
    // The exception ends here, so the caller goes on with its next stage.
    try {
        co_await stage;
    } catch (const std::exception& error) {
        LogError("A stage of the match failed: {}", error.what());
        Runner().TryForceExitFromCurrentGame();
    }
}

/// It comes up once the screen before it has faded.
Sequence WaitForLoadingScreen() {
    // Waits while the screen is queued but not yet shown. If it is neither, the loop ends at once.
    co_await While(
        [] { return !UI().IsShown<ISceneLoaderScreen>() && dynamic_cast<ISceneLoaderScreen*>(UI().PendingScreen()); });
    co_await UI().ComponentOf<ISceneLoaderScreen>().WaitAnimations();
}

// False while a link from the record to the handler to its camera is still missing, so it can be
// polled before the character exists.
bool IsCameraReady() {
    const CharacterData* local = Gameplay().LocalUserCharacterData();
    const ILocalCamera* camera = local && local->characterHandler ? local->characterHandler->LocalCamera() : nullptr;
    return camera && camera->SpectatedCharacterData.Value();
}

void OfferInterstitial() {
    if (Game::CoreHandle().Has<IAdsModule>() && !Profile().NoAdsPurchased.Value())
        Game::CoreHandle().Ads().Interstitial().TryShow();
}

void PlayResultMusic() {
    IAudioManager& audio = Game::CoreHandle().AudioManager();
    // Music that is still sounding fades into the menu track from 27.5 seconds in; after silence
    // the after-match track starts from its beginning.
    if (audio.CurrentMusicSourcePlaying())
        audio.PlayMusicCrossFade(Audio::Music::MainMenu, k_resultMusicFadeSeconds, 1, k_menuMusicRefrainAt, true);
    else
        audio.PlayMusicCrossFade(Audio::Music::AfterMatch, k_resultMusicFadeSeconds, 1, 0, true);
}

} // namespace

Sequence GameProcessor::Processing() {
    // Copied into Gameplay because m_mode is cleared at the end of the match, while these outlast
    // it.
    Gameplay().lastMatchIsTeamMode = m_mode->IsGameModeIsTeam();
    Gameplay().lastGameModeModificator = m_mode->gameModeModificator;
    OnGameModeStartedEvent(*m_mode);

    co_await Guarded(LoadAndPlay());
    // Guarded one by one, so that a failure in loading or play does not keep the mode from ending
    // and the level from being unloaded.
    co_await Guarded(m_mode->OnEnd());
    co_await Guarded(UnloadLevel());
    // UnloadLevel leaves the queue paused, and so does LoadLevel if it throws midway. Resuming
    // here, outside the guarded stages, covers both.
    Net().SetQueuePaused(false);
    co_await Guarded(m_mode->OnDeInit());
    co_await Guarded(SettleMatch());
    co_await ReturnToLobbyServer();
}

Sequence GameProcessor::LoadAndPlay() {
    co_await m_mode->OnInit();
    co_await ShowLoadingScreen();
    // Runs even after an exit was asked for. The checks start behind it and are repeated, as an
    // exit can also come during a later stage.
    co_await LoadLevel();
    if (!IsExiting())
        co_await StartMode();
    if (!IsExiting() && m_mode->showVersusScreen)
        co_await ShowVersus();
    if (IsExiting())
        co_return;
    ShowMatch();
    co_await m_mode->OnProcessing();
}

Sequence GameProcessor::ShowLoadingScreen() {
    UI().Show<ISceneLoaderScreen>().Bind(m_mode->GetSyncedLevelToLoad());
    co_await WaitForLoadingScreen();
    co_await Pause(k_loadingBeatSeconds);
    if (OwnParty::IsReady())
        Game::CoreHandle().FriendsSystem().ChangeInGameState(true);
    UI().EnableBackground(false);
    co_await Pause(k_loadingBeatSeconds);
}

Sequence GameProcessor::LoadLevel() {
    const LevelSettings& level = m_mode->GetSyncedLevelToLoad();
    // Held until the scene is in and has settled; messages handled earlier could find the level's
    // objects not yet there.
    Net().SetQueuePaused(true);
    Game::CoreHandle().AudioListenerTransform().SetPosition(k_outOfEarshot);
    UI().LobbyBackground().SetTextureBg(level.lobbyBg);
    co_await m_sceneLoader->LoadScene(level);
    co_await Pause(k_levelSettleSeconds);
    Net().SetQueuePaused(false);
}

Sequence GameProcessor::StartMode() {
    m_aiUpdate->StartProcess();
    OnGameModeLevelLoadedEvent();
    co_await m_mode->OnStart();
    // The exit check keeps this from waiting forever when the local player gets no character. The
    // event below goes out in that case too.
    co_await Until([this] { return IsExiting() || IsCameraReady(); });
    OnGameModeInitializedEvent();
}

// Not a coroutine itself: the body runs as soon as it is called, and the caller awaits the
// returned Pause for the length of the window's animation.
Sequence GameProcessor::ShowVersus() {
    UI().Show<IEmptyScreen>();
    IVersusWindow& window = UI().Show<IVersusWindow>();
    window.Bind(m_mode->gameModeModificator == EGameModeModificator::_1V1);
    MarkLaunched();
    // Clears the request while reading it, so a retry is reported once.
    if (std::exchange(Gameplay().isRequestedPlayAgain, false))
        GameActionUIData::Create(EGameActionUI::OnBtnClickTryAgain).Send();
    return Pause(window.DurationAnim());
}

void GameProcessor::ShowMatch() {
    if (m_mode->useStartSelectionWeapon)
        UI().Show<IRespawnScreen>().Bind(/*isStartMatch=*/true, /*isFullRestart=*/false);
    else
        UI().Show<IHUDScreen>();
    if (m_mode->gameModeModificator == EGameModeModificator::Tutorial)
        UI().Show<ITutorialWindow>();

    MarkLaunched();
    // Counted as play begins; TotalBattlesCompleted is raised separately when the match is
    // settled.
    if (!m_mode->IsTraining())
        Profile().TotalBattles.Set(Profile().TotalBattles.Value() + 1);
    ModeAudio::Announce(m_mode->onModeStartSound, SoundPriority::_1);
}

Sequence GameProcessor::UnloadLevel() {
    m_aiUpdate->StopProcess();
    Time::SetScale(1);
    UI().Show<ISceneLoaderScreen>();
    co_await WaitForLoadingScreen();

    // Listeners hear of the unloading once the loading screen is up and before the level's objects
    // go.
    OnGameModeLevelUnloadStartEvent();
    Net().SetQueuePaused(true);
    UI().EnableBackground(true);
    // Null where no scene is loaded, and then there is nothing to unload.
    if (const LevelSettings* level = m_sceneLoader->CurrentLoadedAdditiveScene())
        co_await m_sceneLoader->UnloadScene(*level);
}

Sequence GameProcessor::SettleMatch() {
    Game::CoreHandle().AudioListenerTransform().SetPose({0, 0, 0}, {});
    CharacterData* local = Gameplay().LocalUserCharacterData();
    const bool counts = !m_mode->IsTraining();
    // A training match does not count. One broken off before the launch has no result and goes to
    // the lobby. One left from the pause after the launch is still completed and gets a result
    // screen, provided the local player has character data.
    const bool isCompleted = counts && local && m_isGameLaunched;
    if (counts && local)
        MatchLedger::CountAssists(*local);
    if (counts && m_isLeaveFromPauseRequested)
        OfferInterstitial();
    if (isCompleted)
        MatchLedger::CountCompletedMatch(*local);

    co_await NextFrame();
    if (isCompleted) {
        PlayResultMusic();
        // The result screen reads the rank as it stands with this match's experience.
        MatchLedger::CollectFromMatchValues();
        if (m_mode->IsGameModeIsDM() && !m_isLeaveFromPauseRequested)
            UI().Show<IMVPScreen>();
        else
            UI().Show<IWinScreen>();
    } else {
        Game::State().TransitionToLobby(
            {.playMainMenuMusic = true, .gotoGameModesScreen = !counts && m_isLeaveFromPauseRequested});
        // Reached with a launched match when the local player had no character data; the task
        // progress is still sent.
        if (counts && m_isGameLaunched)
            MatchLedger::CollectFromMatchValues();
    }
}

Sequence GameProcessor::ReturnToLobbyServer() {
    co_await NextFrame();
    // The match state goes first, so whoever asks during the disconnect finds no mode;
    // m_isProcessing is cleared last and covers that gap.
    m_checkBadPingProcessing.Stop();
    m_mode = nullptr;
    m_isGameLaunched = false;

    IConnectionController& connection = Game::CoreHandle().Connection();
    co_await connection.DisconnectProcessing();
    connection.AutoReconnectController().TryLaunchAutoReconnectIfNeed();
    m_isProcessing = false;
}

void GameProcessor::MarkLaunched() {
    if (!std::exchange(m_isGameLaunched, true))
        OnGameLaunchedEvent();
}

bool GameProcessor::IsExiting() const {
    return m_mode->RequestedForceExitFromCurrentGame();
}

Sequence GameProcessor::Pause(double seconds) const {
    // Fixed once at the start, in unscaled time, so a changed time scale does not stretch the
    // wait.
    const double end = Time::PreciseUnscaledNow() + seconds;
    co_await Until([this, end] { return IsExiting() || Time::PreciseUnscaledNow() >= end; });
}

} // namespace game
