/*
 * Runs the search for a match from the moment the screen is enabled until a launch, a cancellation
 * or a lost connection. BeginSearch picks the mode and creates a Search, whose room part finds a
 * room and whose players part waits for it to fill; their events update the count, lock the cancel
 * button and finally call Launch. Handlers on longer-lived objects are keyed to the Search, so
 * they end with it. The ways out log the cancellation where it applies, call EndSearch and then
 * show another screen.
 */
#include "game/ui/match/matchmaking/match_making_screen.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/loop.h"
#include "game/backend/api/analytics.h"
#include "game/character/motion/api/gamepad_system.h"
#include "game/match/modes/base/gm_base.h"
#include "game/match/own_party.h"
#include "game/match/shortcuts.h"
#include "game/meta/api/friends_system.h"
#include "game/multiplayer/api/networking_room.h"
#include "game/ui/framework/api/drag_rotation.h"
#include "game/ui/framework/api/lobby_character_preview.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

constexpr const char* k_tutorialModeId = "tutorial";
constexpr float k_millisecondsPerSecond = 1000;

// PlayersWait stops its timer for the bots while this lock is set on the room, so releasing it
// lets the wait go on.
void ReleasePartyLock() {
    NetworkingRoom::SetLockTimerToWaitPartyMember(Net().CurrentRoom(), false);
}

} // namespace

void MatchMakingScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnCancel", m_btnCancel);
    fields.Required("txtCountPlayersLabel", m_txtCountPlayersLabel);
}

void MatchMakingScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnCancel->OnClickEvent.Add(this, &MatchMakingScreen::OnBtnCancel);
}

void MatchMakingScreen::OnEnable() {
    ScreenBase::OnEnable();
    // The player's character waits on the podium beside the search, whichever screen led here.
    UI().EnableCharacterPreview(true);
    Game::CoreHandle().AudioManager().EnableMusicAudioMixerSfxEffects(false);
    LetThePodiumTurn(false);
    BeginSearch();
}

void MatchMakingScreen::OnDisable() {
    ScreenBase::OnDisable();
    // During shutdown the services that EndSearch calls may be gone already, so it is skipped
    // then.
    if (Game::HasCoreHandle() && !World::Get().IsQuitting())
        EndSearch();
}

void MatchMakingScreen::FrameStep() {
    // The pad's back cancels even while the button is locked for the launch.
    if (Game::CoreHandle().Has<GamepadSystem>() &&
        Game::CoreHandle().GamepadSystem().MenuActionsSet().Reject.WasReleased())
        m_btnCancel->OnClickEvent();
}

// Turning by drag is off during a search, and EndSearch gives it back. Without a podium there is
// nothing to do.
void MatchMakingScreen::LetThePodiumTurn(bool interactable) {
    if (ILobbyCharacterPreview* podium = UI().CharacterLobbyPreview.Get())
        podium->DragRotation().Interactable = interactable;
}

// The name is stored in any case. If no search begins now, the next BeginSearch picks it up, for
// example when the screen is enabled.
void MatchMakingScreen::SetLastFriendRoom(std::string roomName, bool autojoin) {
    m_lastFriendRoom = std::move(roomName);
    // A guest who is already on this screen waits for exactly this, whichever call brings it.
    if (IsActiveAndEnabled() && (autojoin || (OwnParty::IsGuest() && !Net().InRoom())))
        BeginSearch();
}

void MatchMakingScreen::BeginSearch() {
    // The old search goes first. Assigning the new one below would build it while the old one and
    // its subscriptions were still alive.
    m_search.reset();
    const std::string modeId = Profile().tutorialNeed ? k_tutorialModeId : Profile().SelectedGameModeId.Value();
    const std::vector<GM_Base*>& modes = Game::Config().gameModes;
    const auto mode = std::ranges::find(modes, modeId, &GameModeSettings::id);
    if (mode == modes.end()) {
        LogWarning("There is no game mode '{}'; the default one is selected instead", modeId);
        // With the default stored, the next search does not fail on the same id. No Search exists
        // on this path, so the cancellation that follows logs nothing.
        Profile().SelectedGameModeId.Set(UserProfile::GetDefaultGameModeId());
        Start(LeaveUnknownMode());
        return;
    }

    // The mode's position in the config list serves as its index, which PlayersWait compares with
    // the mode id of the joined room. Search must be stored in m_search before room.Begin, because
    // ShowCount and Launch read it from there.
    m_search = std::make_unique<Search>(**mode, static_cast<int>(mode - modes.begin()));
    Subscribe(*m_search);
    if (!m_search->room.IsBotsOnly())
        Service<Analytics>().SendEventGameSearchState("search_started", Profile().SelectedGameModeId.Value());
    // The exchange empties the stored name, so a friend's room is tried by one search only and not
    // by the next.
    m_search->room.Begin(std::exchange(m_lastFriendRoom, {}));
}

Sequence MatchMakingScreen::LeaveUnknownMode() {
    co_await WaitAnimations();
    OnBtnCancel();
}

void MatchMakingScreen::Subscribe(Search& search) {
    // A restart first resets the wait and then unlocks the cancel button, which an earlier
    // commitment may have locked.
    search.room.OnRestartedEvent.Add(&search.players, &PlayersWait::Reset);
    search.room.OnRestartedEvent.Add(this, [this] { m_btnCancel->SetInteractable(true); });
    search.room.OnJoinedEvent.Add(&search.players, &PlayersWait::BeginInRoom);
    search.players.OnCountChangedEvent.Add(this, &MatchMakingScreen::ShowCount);
    search.players.OnCommittedEvent.Add(this, [this] { m_btnCancel->SetInteractable(false); });
    search.players.OnReadyEvent.Add(this, &MatchMakingScreen::Launch);

    GameCoreHandle& hub = Game::CoreHandle();
    hub.Loop().PauseEvent.Add(&search, [this](bool isPaused) { OnPauseEvent(isPaused); });
    NetEvents().OnDisconnectedEvent.Add(&search, [this](DisconnectCause cause) { OnDisconnected(cause); });
    if (hub.Has<IFriendsSystem>()) {
        IFriendsSystem& friends = hub.FriendsSystem();
        friends.OnPartyMemberLeftEvent.Add(&search, [this](const auto&, bool wasHost) { OnPartyMemberLeft(wasHost); });
        friends.OnPartySearchCanceled.Add(&search, [this] { OnPartySearchCanceled(); });
    }
}

// May run twice for one search, from an exit and again from OnDisable; resetting an empty pointer
// does nothing. It reconnects only when the client is in neither a lobby nor a room.
void MatchMakingScreen::EndSearch() {
    m_search.reset();
    // A match that has been launched keeps the music's effects off.
    Game::CoreHandle().AudioManager().EnableMusicAudioMixerSfxEffects(!Runner().CurrentGameMode());
    LetThePodiumTurn(true);
    if (!Net().InLobby() && !Net().InRoom())
        Game::CoreHandle().Connection().ReconnectToLastRegion();
}

void MatchMakingScreen::ShowCount(int count) {
    m_txtCountPlayersLabel->SetText(fmt::format("{}/{}", count, m_search->mode.GetPlayersNeededCount()));
}

void MatchMakingScreen::Launch() {
    IGameMode& mode = m_search->mode;
    if (mode.gameModeModificator != EGameModeModificator::Practice)
        Service<Analytics>().SendEventGameSearchState("search_completed", Profile().SelectedGameModeId.Value());
    // A mode that is not filled with bots can get here without OnCommittedEvent, so the button is
    // locked here as well.
    m_btnCancel->SetInteractable(false);
    Runner().LaunchGame(mode);
}

void MatchMakingScreen::LogSearchCancellation() const {
    if (!m_search)
        return;
    // Time is kept in seconds: a search cancelled after 2.5 is logged as 2500.
    const int milliseconds = static_cast<int>((Time::Now() - m_search->startTime) * k_millisecondsPerSecond);
    Service<Analytics>().SendEventGameSearchStateWithTime(
        "search_cancelled", milliseconds, m_search->players.ShownCount(), Profile().SelectedGameModeId.Value());
}

// The log comes before EndSearch, which destroys the start time and the count that it reports.
// EndSearch leaves a joined room alone, so the reconnection below covers that case. A guest goes
// to the main menu, other players to the choice of mode.
void MatchMakingScreen::OnBtnCancel() {
    Gameplay().isRequestedPlayAgain = false;
    LogSearchCancellation();
    if (OwnParty::IsHost())
        Game::CoreHandle().FriendsSystem().CancelGameSearch();
    EndSearch();
    if (Net().InRoom())
        Game::CoreHandle().Connection().ReconnectToLastRegion();

    if (OwnParty::IsGuest())
        UI().Show<IMainMenuScreen>(/*instantly=*/true);
    else
        UI().Show<IModeScreen>(/*instantly=*/true);
}

// Only the start of a pause counts, and offline play goes on. Flush follows LeaveRoom directly,
// since a paused application may get no further frame in which to send it.
void MatchMakingScreen::OnPauseEvent(bool isPaused) {
    if (!isPaused || Net().IsOffline())
        return;
    if (Net().InRoom()) {
        Net().LeaveRoom();
        Net().Flush();
    }
    LogSearchCancellation();
    EndSearch();
    UI().Show<IModeScreen>();
}

// A disconnection that the client asked for, offline play and a match already launched are not
// failures of the search, so they leave the screen as it is.
void MatchMakingScreen::OnDisconnected(DisconnectCause cause) {
    if (cause == DisconnectCause::ByClient || Net().IsOffline() || Runner().CurrentGameMode())
        return;
    EndSearch();
    UI().Show<IMainMenuScreen>();
}

void MatchMakingScreen::OnPartyMemberLeft(bool wasHost) {
    OnBtnCancel();
    if (wasHost)
        ReleasePartyLock();
    else
        UI().Show<IMainMenuScreen>();
}

// The host goes on searching with the lock released; anyone else leaves as if by the cancel
// button.
void MatchMakingScreen::OnPartySearchCanceled() {
    if (OwnParty::IsHost())
        ReleasePartyLock();
    else
        OnBtnCancel();
}

} // namespace game
