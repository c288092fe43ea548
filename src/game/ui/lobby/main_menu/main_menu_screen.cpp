/*
 * Runs the lobby's home screen, whose widgets are refreshed from the profile, the connection, the
 * friends system and the gacha. OnCreate wires the clicks once; each OnEnable subscribes to events
 * and then applies the present state by hand, and OnDisable undoes this. Events end in small Check
 * and Update methods that read the state anew, so they may run repeatedly. The play button is
 * shared by the connection and party paths, which both set it through ChangePlayButtonState, so
 * the last caller wins. A lost connection starts one reconnect sequence, which lives only while
 * the screen is enabled.
 */
#include "game/ui/lobby/main_menu/main_menu_screen.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/audio_names.h"
#include "game/app/api/config.h"
#include "game/app/api/localization.h"
#include "game/app/api/session.h"
#include "game/character/motion/api/gamepad_system.h"
#include "game/core/time/time_provider.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/ads_module.h"
#include "game/meta/api/character_gacha.h"
#include "game/meta/api/daily_reward_system.h"
#include "game/meta/api/friends_system.h"
#include "game/multiplayer/shortcuts.h"
#include "game/ui/framework/api/lobby_background.h"
#include "game/ui/framework/api/show_on_click.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/widgets/ui_timer.h"
#include "game/ui/match/api/match_screens.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/ui/graphics/effects.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

constexpr double k_reconnectDelaySeconds = 0.3;
constexpr Vector2 k_offerPositionWithParty{-6, -208};
constexpr Vector2 k_offerPosition{-6, -146};

/// The character that the lobby shows: the one lent by the gacha while its offer runs.
std::string ShownCharacterId() {
    // The gacha is optional, so its presence is tested before its timer is read; without it, or
    // once the timer has ended, the profile's own character counts.
    if (Game::CoreHandle().Has<ICharacterGacha>() && Game::CoreHandle().CharacterGacha().HasActiveTimer())
        return Game::CoreHandle().CharacterGacha().CurrentCharacterId();
    return Profile().CurrentCharacterId.Value();
}

bool HasFriends() {
    return Game::CoreHandle().Has<IFriendsSystem>();
}

// Null when the friends system is absent. Callers test the pointer rather than fetch the system
// directly.
IFriendsSystem* Friends() {
    return HasFriends() ? &Game::CoreHandle().FriendsSystem() : nullptr;
}

void PlayMainMenuMusic() {
    Game::CoreHandle().AudioManager().PlayMusicCrossFade(Audio::Music::MainMenu);
}

/// Waits so long in frame time, at least one frame.
Sequence FrameSeconds(double seconds) {
    // The wait comes first, so even zero seconds costs one frame. With frames of 0.125 s, a wait
    // of 0.3 goes 0.175, 0.05, 0 and ends after the third frame.
    do {
        co_await NextFrame();
        seconds = std::max(0.0, seconds - Time::Delta());
    } while (seconds > 0);
}

} // namespace

// The play button is the sole required widget, which is why the code uses m_btnPlay without a
// test. The others may be absent from a layout, so a new use of one needs its own check.
void MainMenuScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnPlay", m_btnPlay);
    fields.Optional("btnPlayUIShiny", m_btnPlayUIShiny);
    fields.Optional("btnConnect", m_btnConnect);
    fields.Optional("btnDailyTask", m_btnDailyTask);
    fields.Optional("btnDailyReward", m_btnDailyReward);
    fields.Optional("btnCharacter", m_btnCharacter);
    fields.Optional("btnShop", m_btnShop);
    fields.Optional("btnPrem", m_btnPrem);
    fields.Optional("btnGatcha", m_btnGatcha);
    fields.Optional("btnFriend", m_btnFriend);
    fields.Optional("btnParty", m_btnParty);
    fields.Optional("btnShareParty", m_btnShareParty);
    fields.Optional("btnLeaders", m_btnLeaders);
    fields.Optional("btnServer", m_btnServer);
    fields.Optional("btnLeaveParty", m_btnLeaveParty);
    fields.Optional("imgAvatar", m_imgAvatar);
    fields.Optional("offerCarouselRT", m_offerCarouselRT);
    fields.Optional("uiTimerDailyQuestProgress", m_uiTimerDailyQuestProgress);
    fields.Optional("panelPlayWithFriends", m_panelPlayWithFriends);
    fields.Optional("txtFriendsInvites", m_txtFriendsInvites);
    fields.Optional("panelParty", m_panelParty);
    fields.Optional("goNetworkLobbyStatisticsDisplay", m_goNetworkLobbyStatisticsDisplay);
    fields.Optional("txtPartyID", m_txtPartyID);
    fields.Optional("txtHostWait", m_txtHostWait);
    fields.Optional("txtCountFriend", m_txtCountFriend);
}

void MainMenuScreen::OnCreate() {
    ScreenBase::OnCreate();
    WireButtons();
    if (m_goNetworkLobbyStatisticsDisplay)
        m_goNetworkLobbyStatisticsDisplay->SetActive(false);
    // The panel starts hidden if the profile's OpenPartyScreen flag is set. A click on the party
    // button hides it as well.
    if (m_panelPlayWithFriends)
        m_panelPlayWithFriends->SetActive(!Profile().OpenPartyScreen.Value());
    PlayMainMenuMusic();
    if (HasFriends())
        CheckFriendsAndInvitations();
}

// Called once, from OnCreate. The handlers are not removed in OnDisable, so calling this on each
// enable would add them again and one click would act several times.
void MainMenuScreen::WireButtons() {
    m_btnPlay->OnClickEvent.Add(this, &MainMenuScreen::OnBtnPlay);
    ShowOnClick<IReconnectScreen>(m_btnConnect, this);
    ShowOnClick<ICharacterScreen>(m_btnCharacter, this);
    ShowOnClick<IDailyTaskScreen>(m_btnDailyTask, this);
    ShowOnClick<IDailyRewardScreen>(m_btnDailyReward, this);
    ShowOnClick<IRandomCharacterScreen>(m_btnGatcha, this);
    ShowOnClick<IFriendsScreen>(m_btnFriend, this);
    ShowOnClick<IPlayersRatingScreen>(m_btnLeaders, this);
    if (m_btnPrem)
        m_btnPrem->OnClickEvent.Add(this,
                                    [] { UI().Show<IPremiumWindow>(/*instantly=*/true).Bind("main_menu_button"); });
    if (m_btnShop)
        m_btnShop->OnClickEvent.Add(this, &MainMenuScreen::OpenShop);
    if (m_btnShareParty)
        m_btnShareParty->OnClickEvent.Add(this, &MainMenuScreen::SharePartyID);
    if (m_btnLeaveParty)
        m_btnLeaveParty->OnClickEvent.Add(this, [this] {
            // The order matters: CheckActiveParty reads the party anew, so it must come after the
            // party has been dropped to hide the panel and bring the party button back.
            LeaveParty();
            CheckActiveParty();
        });
    if (m_btnParty)
        m_btnParty->OnClickEvent.Add(this, [this] {
            if (m_panelPlayWithFriends)
                m_panelPlayWithFriends->SetActive(false);
            UI().Show<IPartyScreen>(/*instantly=*/true);
        });
}

// Fetches the invitations before the friends list, so the indicator need not wait for the second
// request. The answers themselves are discarded; the indicator reads the friends system's cache.
Task<> MainMenuScreen::CheckFriendsAndInvitations() {
    IFriendsSystem& friends = Game::CoreHandle().FriendsSystem();
    (void)co_await friends.GetPendingInvitations();
    // The world may have begun to quit during the wait, and the widgets must not be touched then.
    if (World::Get().IsQuitting())
        co_return;
    UpdateInvitationsIndicator();
    (void)co_await friends.GetFriendsList();
}

void MainMenuScreen::Bind(bool playMainMenuMusic) {
    IAudioManager& audio = Game::CoreHandle().AudioManager();
    // Music is started only if nothing plays or another track does. Returning to the menu while
    // its own track runs therefore does not restart it.
    if (playMainMenuMusic &&
        (!audio.CurrentMusicSourcePlaying() || audio.CurrentMusicNamePlaying() != Audio::Music::MainMenu))
        PlayMainMenuMusic();
}

void MainMenuScreen::OnEnable() {
    ScreenBase::OnEnable();
    DailyRewardSystem& calendar = Game::CoreHandle().DailyRewardSystem();
    if (m_uiTimerDailyQuestProgress) {
        m_uiTimerDailyQuestProgress->SetTimer(&calendar.DailyTimer());
        if (calendar.GetLastDayState() == DailyRewardDayState::Missed)
            m_uiTimerDailyQuestProgress->Object().SetActive(false);
    }
    UI().EnableCharacterPreview(true);
    UI().LobbyBackground().SetDefaultBg();
    // WhileEnabled subscriptions have no counterpart in OnDisable, whereas those made with Add
    // below must each be removed there.
    WhileEnabled(Profile().PremiumPurchased.OnChangedEvent, &MainMenuScreen::ApplyPremium);
    // The friends line is written by code, so it follows a change of language itself.
    WhileEnabled(Game::Localization().OnLocalize, &MainMenuScreen::UpdateFriendsOnlineStatus);
    // The event tells only of later changes, so the present value is applied once here. The same
    // holds for the connection, play button and avatar calls that follow.
    ApplyPremium(Profile().PremiumPurchased.Value());
    ShowConnectButton();
    CheckPlayButtonStatus();
    UpdateAvatar();

    INetworkCallbacksEventsHandle& net = NetEvents();
    net.OnDisconnectedEvent.Add(this, &MainMenuScreen::OnDisconnected);
    net.OnConnectedEvent.Add(this, &MainMenuScreen::OnConnected);
    net.OnJoinedLobbyEvent.Add(this, &MainMenuScreen::OnLobbyStateChanged);
    net.OnLeftLobbyEvent.Add(this, &MainMenuScreen::OnLobbyStateChanged);
    if (IFriendsSystem* friends = Friends()) {
        friends->OnFriendsStatusUpdateEvent.Add(this, [this](const auto&) { UpdateFriendsOnlineStatus(); });
        // The server button is hidden when a member joins and returns when one leaves.
        // CheckActiveParty does not handle it, so it is switched here.
        friends->OnPartyMemberLeftEvent.Add(this, [this](const auto&, bool) {
            CheckActiveParty();
            if (m_btnServer)
                m_btnServer->Object().SetActive(true);
        });
        friends->OnNewPartyMemberEvent.Add(this, [this](const auto&) {
            CheckActiveParty();
            if (m_btnServer)
                m_btnServer->Object().SetActive(false);
        });
        friends->OnNewInvitationEvent.Add(this, [this](const auto&) { UpdateInvitationsIndicator(); });
        // Showing the menu marks the ready party's lobby as visible; OnDisable marks it hidden
        // again under the same condition.
        if (friends->IsPartyActiveAndReady())
            friends->ChangeLobbyState(/*isHidden=*/false);
        friends->RequestFriendsStatusUpdate();
    }
    // The two checks complement each other. The first leaves the play button alone for a party
    // that is active but not ready; the second settles that case for a player who is not the host.
    CheckActiveParty();
    CheckNotActiveParty();
    UpdateInvitationsIndicator();
    UpdateFriendsOnlineStatus();
    UpdateGatchaButtonVisibility();
    // The music effects are off while this screen is enabled, and OnDisable turns them back on.
    Game::CoreHandle().AudioManager().EnableMusicAudioMixerSfxEffects(false);
    // A rewarded ad may finish loading after the screen opens, so the button is judged again then.
    WhileEnabled(Game::CoreHandle().Ads().Rewarded().OnLoadedEvent, &MainMenuScreen::UpdateGatchaButtonVisibility);

    // A connection lost before the subscriptions above raises no event here, so the loss is
    // replayed by hand and starts the reconnect. A client already connecting to the master server
    // is left to finish.
    if (!Net().IsConnected() && Net().State() != ClientState::ConnectingToMasterServer)
        OnDisconnected(DisconnectCause::ConnectionLost);
}

void MainMenuScreen::OnDisable() {
    ScreenBase::OnDisable();
    // Stopped ahead of the early return, so the sequence ends even when the game is quitting. It
    // would otherwise go on and could open the reconnect screen over another one.
    StopReconnectProcessing();
    // The event sources below are reached through the core handle, so without it there is nothing
    // to unsubscribe from.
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
        friends->OnNewInvitationEvent.RemoveAll(this);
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

// Example: in the lobby, a member of a ready party gets a locked button, while its host, or a
// player with no party, gets an open one. Outside the lobby it is locked for all of them.
void MainMenuScreen::CheckPlayButtonStatus() {
    const IFriendsSystem* friends = Friends();
    const bool ledByOther = friends && friends->IsPartyActiveAndReady() && !friends->IsHost();
    ChangePlayButtonState(!ledByOther && Net().InLobby());
}

// The shine is optional and follows the button. It is played anew at every call with true, even if
// the button was already open.
void MainMenuScreen::ChangePlayButtonState(bool state) {
    m_btnPlay->SetInteractable(state);
    if (!m_btnPlayUIShiny)
        return;
    m_btnPlayUIShiny->SetEnabled(state);
    if (state)
        m_btnPlayUIShiny->Play();
}

void MainMenuScreen::ApplyPremium(bool purchased) {
    if (m_btnPrem)
        m_btnPrem->Object().SetActive(!purchased);
}

void MainMenuScreen::UpdateAvatar() {
    if (!m_imgAvatar)
        return;
    // An id without a config leaves the previous sprite in place.
    if (const CharacterConfig* character = Game::Config().entityLibary->TryGetCharacterConfigById(ShownCharacterId()))
        m_imgAvatar->SetSprite(character->icon);
}

// The checks run from strongest to weakest: a remote reward time of -1 hides the button whatever
// the gacha says, then the delay since the last offer is weighed, and last the offer itself.
void MainMenuScreen::UpdateGatchaButtonVisibility() {
    if (!m_btnGatcha || !Game::CoreHandle().Has<ICharacterGacha>())
        return;
    const RemoteConfigData& remote = Game::CoreHandle().Session().RemoteConfig();
    if (remote.characterRewardTime == -1) {
        m_btnGatcha->Object().SetActive(false);
        return;
    }
    const ICharacterGacha& gacha = Game::CoreHandle().CharacterGacha();
    // The remote delay counts minutes and the profile's time counts ticks, hence the factor. A
    // delay of 30 ends 30 minutes after the last rewarded offer.
    const Ticks delayEnd =
        Profile().LastRewardedCharacterOfferTime.Value() + remote.characterRewardDelay * k_ticksPerMinute;
    // Within the delay the button keeps the state it had, unless a loan is running, which is shown
    // regardless of the delay.
    if (Game::CoreHandle().NtpTimeProvider().Now() < delayEnd && !gacha.HasActiveTimer())
        return;
    m_btnGatcha->Object().SetActive(gacha.IsOfferAvailable() || gacha.HasActiveTimer());
}

void MainMenuScreen::UpdateInvitationsIndicator() {
    if (!m_txtFriendsInvites || !HasFriends())
        return;
    const std::size_t count = Friends()->GetInvitationsListCache().size();
    // The label's parent is switched, so whatever surrounds the number goes with it. At zero the
    // old text stays, unseen, and is rewritten before the next time it shows.
    m_txtFriendsInvites->Object().Parent()->SetActive(count > 0);
    if (count > 0)
        m_txtFriendsInvites->SetPlainText(std::to_string(count));
}

void MainMenuScreen::SharePartyID() {
    // A desktop has no share sheet; the party id is on the panel to read out.
}

void MainMenuScreen::OpenShop() {
    UI().Show<IShopScreen>(/*instantly=*/true).Bind(ShopGroup::Offers, {});
}

// Moves the carousel and leaves its size alone. With a party, y goes from -146 to -208, a shift of
// 62, while x stays at -6.
void MainMenuScreen::AdjustOfferSize(bool state) {
    if (m_offerCarouselRT)
        m_offerCarouselRT->SetAnchoredPosition(state ? k_offerPositionWithParty : k_offerPosition);
}

// Brings the panel, party button, host notice and play button in line with the party. In a ready
// party the host gets an open play button and no notice; a member gets a locked button and the
// notice.
void MainMenuScreen::CheckActiveParty() {
    const IFriendsSystem* friends = Friends();
    const bool active = friends && friends->IsPartyActive();
    ShowPartyPanel(active);
    if (m_btnParty)
        m_btnParty->Object().SetActive(!active);
    if (!active) {
        if (m_txtHostWait)
            m_txtHostWait->SetActive(false);
        // Without a party only the connection decides, so the lock that a host's party had put on
        // the button is lifted here.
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

// Covers just one case: a party that is active but not ready, with someone else as host. There is
// nobody to wait for yet, so the notice goes and the button follows the lobby state.
void MainMenuScreen::CheckNotActiveParty() {
    const IFriendsSystem* friends = Friends();
    if (!friends || !friends->IsPartyActive() || friends->IsHost() || friends->IsPartyActiveAndReady())
        return;
    if (m_txtHostWait)
        m_txtHostWait->SetActive(false);
    ChangePlayButtonState(Net().InLobby());
}

// A layout without the panel keeps the carousel where it is too. Passing true requires the friends
// system, from which the party id is read.
void MainMenuScreen::ShowPartyPanel(bool state) {
    if (!m_panelParty)
        return;
    m_panelParty->SetActive(state);
    AdjustOfferSize(state);
    if (state && m_txtPartyID)
        m_txtPartyID->SetPlainText(Friends()->GetPartyId());
}

void MainMenuScreen::UpdateFriendsOnlineStatus() {
    // The translated word comes first, then the number: if the word is "Online" and three friends
    // are on, the label reads "Online 3".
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

// Also called from OnEnable for a connection that was already down. The play button is locked for
// every cause, but a disconnect made by the client itself starts no reconnect and keeps the party.
void MainMenuScreen::OnDisconnected(DisconnectCause cause) {
    ShowConnectButton();
    ChangePlayButtonState(false);
    if (cause == DisconnectCause::ByClient)
        return;
    TryStartReconnectProcessing();
    const IFriendsSystem* friends = Friends();
    // A member of another player's ready party drops out on a lost connection; a host keeps the
    // party. The panel is refreshed after leaving, so it sees no party.
    if (friends && friends->IsPartyActiveAndReady() && !friends->IsHost()) {
        LeaveParty();
        CheckActiveParty();
    }
}

// Serves both joining and leaving the lobby, since the play button depends on the state and not on
// the event. Friends' states are asked for only after the initial friends request is done.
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
    // The handle is emptied after the stop, so the next TryStartReconnectProcessing finds nothing
    // running and may start afresh.
    m_reconnectProcessing.Stop();
    m_reconnectProcessing = {};
}

// Waits briefly, launches the automatic attempts and watches them frame by frame.
// StopReconnectProcessing can end it at any of its waits, in which case the reconnect screen is
// not opened from here.
Sequence MainMenuScreen::ReconnectProcessing() {
    co_await FrameSeconds(k_reconnectDelaySeconds);
    IConnectionController& connection = Game::CoreHandle().Connection();
    IAutoReconnectController& reconnect = connection.AutoReconnectController();
    reconnect.TryLaunchAutoReconnectIfNeed();
    // A connection already under way, such as the reconnect screen's own, is waited for: the automatic attempts
    // start only after it, should it fail.
    while (reconnect.IsActiveReconnectProcessing() || connection.ConnectionProcessingActive())
        co_await NextFrame();
    // The attempts did not get through: the player reconnects by hand.
    if (!Net().IsConnected())
        UI().Show<IReconnectScreen>(/*instantly=*/true);
}

} // namespace game
