#include "game/ui/lobby/main_menu/main_menu_screen.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/audio_names.h"
#include "game/app/api/localization.h"
#include "game/character/motion/api/gamepad_system.h"
#include "game/meta/api/friends_system.h"
#include "game/multiplayer/shortcuts.h"
#include "game/ui/framework/api/lobby_background.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

constexpr double k_reconnectDelaySeconds = 0.3;

bool HasFriends() {
    return Game::CoreHandle().Has<IFriendsSystem>();
}

IFriendsSystem* Friends() {
    return HasFriends() ? &Game::CoreHandle().FriendsSystem() : nullptr;
}

void PlayMainMenuMusic() {
    Game::CoreHandle().AudioManager().PlayMusicCrossFade(Audio::Music::MainMenu);
}

/// Waits so long in frame time, at least one frame.
Sequence FrameSeconds(double seconds) {
    do {
        co_await NextFrame();
        seconds = std::max(0.0, seconds - Time::Delta());
    } while (seconds > 0);
}

} // namespace

void MainMenuScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnPlay", m_btnPlay);
    fields.Optional("btnConnect", m_btnConnect);
    fields.Optional("btnLeaveParty", m_btnLeaveParty);
    fields.Optional("panelParty", m_panelParty);
    fields.Optional("txtPartyID", m_txtPartyID);
    fields.Optional("txtHostWait", m_txtHostWait);
    fields.Optional("txtCountFriend", m_txtCountFriend);
}

void MainMenuScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnPlay->OnClickEvent.Add(this, &MainMenuScreen::OnBtnPlay);
    if (m_btnLeaveParty)
        m_btnLeaveParty->OnClickEvent.Add(this, [this] {
            LeaveParty();
            CheckActiveParty();
        });
}

void MainMenuScreen::Bind(bool playMainMenuMusic) {
    IAudioManager& audio = Game::CoreHandle().AudioManager();
    if (playMainMenuMusic &&
        (!audio.CurrentMusicSourcePlaying() || audio.CurrentMusicNamePlaying() != Audio::Music::MainMenu))
        PlayMainMenuMusic();
}

void MainMenuScreen::OnEnable() {
    ScreenBase::OnEnable();
    UI().EnableCharacterPreview(true);
    UI().LobbyBackground().SetDefaultBg();
    ShowConnectButton();
    CheckPlayButtonStatus();

    INetworkCallbacksEventsHandle& net = NetEvents();
    net.OnDisconnectedEvent.Add(this, &MainMenuScreen::OnDisconnected);
    net.OnConnectedEvent.Add(this, &MainMenuScreen::OnConnected);
    net.OnJoinedLobbyEvent.Add(this, &MainMenuScreen::OnLobbyStateChanged);
    net.OnLeftLobbyEvent.Add(this, &MainMenuScreen::OnLobbyStateChanged);
    if (IFriendsSystem* friends = Friends()) {
        friends->OnFriendsStatusUpdateEvent.Add(this, [this](const auto&) { UpdateFriendsOnlineStatus(); });
        friends->OnPartyMemberLeftEvent.Add(this, [this](const auto&, bool) { CheckActiveParty(); });
        friends->OnNewPartyMemberEvent.Add(this, [this](const auto&) { CheckActiveParty(); });
        if (friends->IsPartyActiveAndReady())
            friends->ChangeLobbyState(/*isHidden=*/false);
        friends->RequestFriendsStatusUpdate();
    }
    CheckActiveParty();
    CheckNotActiveParty();
    UpdateFriendsOnlineStatus();
    Game::CoreHandle().AudioManager().EnableMusicAudioMixerSfxEffects(false);

    if (!Net().IsConnected() && Net().State() != ClientState::ConnectingToMasterServer)
        OnDisconnected(DisconnectCause::ConnectionLost);
}

void MainMenuScreen::OnDisable() {
    ScreenBase::OnDisable();
    StopReconnectProcessing();
    if (!Game::HasCoreHandle() || World::Get().IsQuitting())
        return;
    NetEvents().OnDisconnectedEvent.RemoveAll(this);
    NetEvents().OnConnectedEvent.RemoveAll(this);
    NetEvents().OnJoinedLobbyEvent.RemoveAll(this);
    NetEvents().OnLeftLobbyEvent.RemoveAll(this);
    if (IFriendsSystem* friends = Friends()) {
        friends->OnFriendsStatusUpdateEvent.RemoveAll(this);
        friends->OnPartyMemberLeftEvent.RemoveAll(this);
        friends->OnNewPartyMemberEvent.RemoveAll(this);
        if (friends->IsPartyActiveAndReady())
            friends->ChangeLobbyState(/*isHidden=*/true);
    }
    Game::CoreHandle().AudioManager().EnableMusicAudioMixerSfxEffects(true);
}

void MainMenuScreen::FrameStep() {
    if (!Game::CoreHandle().Has<GamepadSystem>())
        return;
    // The gamepad opens the modes even while the button is locked, as the mouse cannot.
    if (Game::CoreHandle().GamepadSystem().MenuActionsSet().Confirm.WasReleased())
        m_btnPlay->OnClickEvent();
}

void MainMenuScreen::OnBtnPlay() {
    UI().Show<IModeScreen>(/*instantly=*/true);
}

void MainMenuScreen::CheckPlayButtonStatus() {
    const IFriendsSystem* friends = Friends();
    const bool ledByOther = friends && friends->IsPartyActiveAndReady() && !friends->IsHost();
    ChangePlayButtonState(!ledByOther && Net().InLobby());
}

void MainMenuScreen::ChangePlayButtonState(bool state) {
    m_btnPlay->SetInteractable(state);
}

void MainMenuScreen::CheckActiveParty() {
    const IFriendsSystem* friends = Friends();
    const bool active = friends && friends->IsPartyActive();
    ShowPartyPanel(active);
    if (!active) {
        if (m_txtHostWait)
            m_txtHostWait->SetActive(false);
        ChangePlayButtonState(Net().InLobby());
        return;
    }
    // A party of one changes nothing here: its owner may still be alone.
    if (friends->IsPartyActiveAndReady()) {
        ChangePlayButtonState(friends->IsHost());
        if (m_txtHostWait)
            m_txtHostWait->SetActive(!friends->IsHost());
    }
}

void MainMenuScreen::CheckNotActiveParty() {
    const IFriendsSystem* friends = Friends();
    if (!friends || !friends->IsPartyActive() || friends->IsHost() || friends->IsPartyActiveAndReady())
        return;
    if (m_txtHostWait)
        m_txtHostWait->SetActive(false);
    ChangePlayButtonState(Net().InLobby());
}

void MainMenuScreen::ShowPartyPanel(bool state) {
    if (!m_panelParty)
        return;
    m_panelParty->SetActive(state);
    if (state && m_txtPartyID)
        m_txtPartyID->SetPlainText(Friends()->GetPartyId());
}

void MainMenuScreen::UpdateFriendsOnlineStatus() {
    if (const IFriendsSystem* friends = Friends(); friends && m_txtCountFriend)
        m_txtCountFriend->SetPlainText(fmt::format("{} {}", Translate("online"), friends->GetNumberOfFriendsOnline()));
}

void MainMenuScreen::LeaveParty() {
    // The party is dropped here before the request answers, so what follows sees none.
    if (IFriendsSystem* friends = Friends())
        (void)friends->LeaveParty();
}

void MainMenuScreen::ShowConnectButton() {
    if (!m_btnConnect)
        return;
    m_btnConnect->Object().SetActive(!Net().IsConnected());
    m_btnConnect->SetInteractable(false);
}

void MainMenuScreen::OnConnected() {
    ShowConnectButton();
    CheckPlayButtonStatus();
}

void MainMenuScreen::OnDisconnected(DisconnectCause cause) {
    ShowConnectButton();
    ChangePlayButtonState(false);
    if (cause == DisconnectCause::ByClient)
        return;
    TryStartReconnectProcessing();
    const IFriendsSystem* friends = Friends();
    if (friends && friends->IsPartyActiveAndReady() && !friends->IsHost()) {
        LeaveParty();
        CheckActiveParty();
    }
}

void MainMenuScreen::OnLobbyStateChanged() {
    CheckPlayButtonStatus();
    if (IFriendsSystem* friends = Friends(); friends && friends->IsInitialFriendsRequestDone())
        friends->RequestFriendsStatusUpdate();
}

bool MainMenuScreen::TryStartReconnectProcessing() {
    if (m_reconnectProcessing.IsRunning())
        return false;
    // The handle is taken before the sequence can end, so an early end is not mistaken for a running one.
    m_reconnectProcessing = Start(ReconnectProcessing());
    return true;
}

void MainMenuScreen::StopReconnectProcessing() {
    m_reconnectProcessing.Stop();
    m_reconnectProcessing = {};
}

Sequence MainMenuScreen::ReconnectProcessing() {
    co_await FrameSeconds(k_reconnectDelaySeconds);
    IAutoReconnectController& reconnect = Game::CoreHandle().Connection().AutoReconnectController();
    reconnect.TryLaunchAutoReconnectIfNeed();
    // Without a reconnect screen in the lobby, the connect button and the locked play button tell the player.
    while (reconnect.IsActiveReconnectProcessing())
        co_await NextFrame();
}

} // namespace game
