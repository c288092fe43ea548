/*
 * Decides what the player sees on reaching the lobby, and queues the pop-ups that follow. The
 * constructor picks one path: tutorial, mode screen, matchmaking or main menu, and only the
 * tutorial and main menu paths queue steps. OnEnter then runs the queue and OnExit stops it. While
 * the state is entered, it also shows a message window during a profile change.
 */
#include "game/app/hub/game_state_lobby.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/app/api/translation_keys.h"
#include "game/app/hub/lobby_steps.h"
#include "game/match/api/game_processor.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/match/api/match_screens.h"
#include "game/ui/store/api/store_windows.h"

namespace game {
namespace {

void ExplainBadPing() {
    // The processor is asked for first because it is provided late in the start-up, and fetching
    // it is only valid once it exists.
    if (!Game::CoreHandle().Has<IGameProcessor>() || !Game::CoreHandle().GameProcessor().NeedShowDialogOfBadPing())
        return;
    // Cleared before the dialog is shown, so each request is explained once and not on every
    // return to the lobby.
    Game::CoreHandle().GameProcessor().SetNeedShowDialogOfBadPing(false);
    UI().Show<IDialogWindow>().Bind(Translate(Translation::BadPing));
}

void MuffleMusic(bool playMainMenuMusic) {
    IAudioManager& audio = Game::CoreHandle().AudioManager();
    audio.EnableMusicAudioMixerSfxEffects(true);
    if (playMainMenuMusic)
        audio.PlayMusicCrossFade(Audio::Music::MainMenu);
}

} // namespace

void ApplicationStateContext::TransitionToLobby(LobbyEntry entry) {
    TransitionTo(std::make_shared<GameStateLobby>(entry));
}

GameStateLobby::GameStateLobby(LobbyEntry entry) {
    // A temporary step is enough for the question, because what has already run is remembered per
    // type and not per object. Returning here also leaves a bad ping notice pending for a later
    // lobby.
    if (InLobbyStateTutorialLaunch().IsReady()) {
        m_inLobbyStates.Add<InLobbyStateTutorialLaunch>();
        return;
    }
    ExplainBadPing();
    // If both flags are set, the mode screen wins.
    if (entry.gotoGameModesScreen) {
        MuffleMusic(entry.playMainMenuMusic);
        UI().Show<IModeScreen>(true);
    } else if (entry.gotoMatchmakingScreen) {
        MuffleMusic(entry.playMainMenuMusic);
        UI().Show<IMatchMakingScreen>(true);
    } else {
        PlanMainMenu(entry.playMainMenuMusic);
    }
}

void GameStateLobby::PlanMainMenu(bool playMainMenuMusic) {
    // With a reward waiting, the main menu is not opened here. The wait step below then holds back
    // the rest of the queue until the menu is the active screen and has stopped animating.
    if (InLobbyStateDailyRewardScreen().IsReady())
        m_inLobbyStates.Add<InLobbyStateDailyRewardScreen>();
    else
        UI().Show<IMainMenuScreen>(true).Bind(playMainMenuMusic);

    m_inLobbyStates.Add<InLobbyStateWaitMainMenuScreen>();
    // Locks the menu while the offers come up. The step that passes true at the end is its
    // counterpart, so a new pop-up belongs between the two.
    m_inLobbyStates.Add<InLobbyStateSetInteractableMainMenuScreen>(false);
    m_inLobbyStates.Add<InLobbyStateOfferCarousel>();
    m_inLobbyStates.Add<InLobbyStateSocialWindow>();
    m_inLobbyStates.Add<InLobbyStatePremiumWindow>();
    m_inLobbyStates.Add<InLobbyStateSetInteractableMainMenuScreen>(true);
}

void GameStateLobby::OnEnter() {
    Profile().OnProfileChangeStartedEvent.Add(this, &GameStateLobby::OnProfileChangeStarted);
    Profile().OnProfileChangeCompletedEvent.Add(this, &GameStateLobby::OnProfileChangeCompleted);
    m_inLobbyStates.Execute();
}

void GameStateLobby::OnExit() {
    // This state is replaced on the next transition, so its handlers must not stay behind in the
    // profile's events.
    Profile().OnProfileChangeStartedEvent.RemoveAll(this);
    Profile().OnProfileChangeCompletedEvent.RemoveAll(this);
    m_inLobbyStates.Stop(false);
}

void GameStateLobby::OnProfileChangeStarted() {
    UI().Show<IMessageWindow>().Bind(Translate(Translation::PleaseWait));
}

void GameStateLobby::OnProfileChangeCompleted() {
    if (Profile().LastStateBanned.Value())
        UI().Get<IMessageWindow>()->Bind(Translate(Translation::YoureBanned));
    else
        UI().Hide<IMessageWindow>();
}

} // namespace game
