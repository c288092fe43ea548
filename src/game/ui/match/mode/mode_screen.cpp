/*
 * Lets the player choose a mode and start matchmaking, while following the connection. The
 * selected id in the profile is the shared state: a click on a card writes it, and the enabled
 * cards hear the change and repaint themselves. The screen keeps an index into its full list of
 * cards for gamepad steps, and swaps cards and selection when a party becomes active or ends.
 * Network events lock or unlock the go button and start the reconnect sequence, which runs only
 * while the screen is enabled.
 */
#include "game/ui/match/mode/mode_screen.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/localization.h"
#include "game/app/api/session.h"
#include "game/app/api/translation_keys.h"
#include "game/backend/api/analytics.h"
#include "game/character/motion/api/gamepad_system.h"
#include "game/core/extensions/extension_math.h"
#include "game/match/modes/base/gm_base.h"
#include "game/meta/api/friends_system.h"
#include "game/multiplayer/shortcuts.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

constexpr const char* k_soloRoyaleId = "battle_royale";
constexpr const char* k_partyRoyaleId = "team_royale";
constexpr double k_reconnectDelaySeconds = 0.3;

// Null when no friends system is registered; callers then act as if there were no party.
IFriendsSystem* Friends() {
    return Game::CoreHandle().Has<IFriendsSystem>() ? &Game::CoreHandle().FriendsSystem() : nullptr;
}

bool IsPartyActiveAndReady() {
    const IFriendsSystem* friends = Friends();
    return friends && friends->IsPartyActiveAndReady();
}

} // namespace

// Optional fields may stay null and are checked before use; the required ones are used without a
// check.
void ModeButton::Describe(Fields& fields) {
    fields.Optional("attachedObjects", m_attachedObjects);
    fields.Required("nameLabel", m_nameLabel);
    fields.Optional("previewIcon", m_previewIcon);
    fields.Optional("placeholderNameIcon", m_placeholderNameIcon);
    fields.Optional("frameSelected", m_frameSelected);
    fields.Required("gameMode", m_gameMode);
}

void ModeButton::OnCreate() {
    m_btn = &Object().Require<Button>();
    m_btn->OnClickEvent.Add(this, &ModeButton::OnSelect);
    m_nameLabel->SetText(m_gameMode->ModeNameLocalized());
    if (m_previewIcon && m_gameMode->modePreview)
        m_previewIcon->SetSprite(m_gameMode->modePreview);
    OnChangeSelectedGameModeId(Profile().SelectedGameModeId.Value());
}

// Removes its listener before adding it, because both OnEnable and the screen's CheckActiveParty
// call this; otherwise one change would be handled twice. The repaint at the end catches changes
// made while the card was not listening.
void ModeButton::OnEnableCall() {
    Profile().SelectedGameModeId.OnChangedEvent.RemoveAll(this);
    Profile().SelectedGameModeId.OnChangedEvent.Add(this, &ModeButton::OnChangeSelectedGameModeId);
    OnChangeSelectedGameModeId(Profile().SelectedGameModeId.Value());
}

void ModeButton::OnEnable() {
    // The screen asks too, but its own enable step comes before that of its buttons.
    OnEnableCall();
}

void ModeButton::OnDisable() {
    // The card may be disabled during shutdown, when the core or the session is already gone, so
    // both are checked before the profile is touched.
    if (Game::HasCoreHandle() && Game::CoreHandle().Has<Session>())
        Profile().SelectedGameModeId.OnChangedEvent.RemoveAll(this);
}

// Attached objects are switched on and off, whereas the images, the frame included, stay visible
// and only turn grey.
void ModeButton::OnChangeSelectedGameModeId(const std::string& id) {
    const bool selected = m_gameMode->id == id;
    for (const Ref<GameObject>& attached : m_attachedObjects)
        attached->SetActive(selected);
    for (Image* image : {m_frameSelected.Get(), m_previewIcon.Get(), m_placeholderNameIcon.Get()})
        if (image)
            image->SetGrayscale(!selected);
}

// Gamepad steps arrive here too, as they raise the card's click event, so they are reported to
// analytics like clicks. The swap in CheckActiveParty writes the profile directly and is not
// reported.
void ModeButton::OnSelect() {
    Profile().SelectedGameModeId.Set(m_gameMode->id);
    Service<Analytics>().SendEventGameModeSelected(m_gameMode->id);
}

void ModeScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnHome", m_btnHome);
    fields.Required("btnLetsGo", m_btnLetsGo);
    fields.Optional("btnConnect", m_btnConnect);
    fields.Required("btnsGameModes", m_btnsGameModes);
    fields.Optional("btnsNonPartyGameModes", m_btnsNonPartyGameModes);
    fields.Optional("btnsOnlyPartyGameModes", m_btnsOnlyPartyGameModes);
}

void ModeScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnHome->OnClickEvent.Add(this, [] { UI().Show<IMainMenuScreen>(/*instantly=*/true); });
    m_btnLetsGo->OnClickEvent.Add(this, &ModeScreen::OnBtnLetsGo);
}

// Paints the present state first and then subscribes, since the events report only later changes.
void ModeScreen::OnEnable() {
    ScreenBase::OnEnable();
    // The cards fill the middle of the screen, where the podium's character would stand half behind them.
    UI().EnableCharacterPreview(false);
    ShowConnectButton();
    ChangeButtonLetsGoState(Net().InLobby());
    CheckActiveParty();

    INetworkCallbacksEventsHandle& net = NetEvents();
    net.OnDisconnectedEvent.Add(this, &ModeScreen::OnDisconnected);
    net.OnConnectedEvent.Add(this, &ModeScreen::OnConnected);
    // Both lobby events read the state afresh, so one handler serves joining and leaving.
    const auto onLobbyState = [this] { m_btnLetsGo->SetInteractable(Net().InLobby()); };
    net.OnJoinedLobbyEvent.Add(this, onLobbyState);
    net.OnLeftLobbyEvent.Add(this, onLobbyState);
    // A connection lost before the screen opened raises no event here, so the handler is called by
    // hand. A client that is already connecting is left alone.
    if (!Net().IsConnected() && Net().State() != ClientState::ConnectingToMasterServer)
        OnDisconnected(DisconnectCause::ConnectionLost);
}

void ModeScreen::OnDisable() {
    ScreenBase::OnDisable();
    // Comes before the early return, so that the sequence cannot open the reconnect screen after
    // this one has closed.
    StopReconnectProcessing();
    if (!Game::HasCoreHandle() || World::Get().IsQuitting())
        return;
    NetEvents().OnDisconnectedEvent.RemoveAll(this);
    NetEvents().OnConnectedEvent.RemoveAll(this);
    NetEvents().OnJoinedLobbyEvent.RemoveAll(this);
    NetEvents().OnLeftLobbyEvent.RemoveAll(this);
}

void ModeScreen::OnHide() {
    ScreenBase::OnHide();
    Game::CoreHandle().AudioManager().PlaySound("back_home");
}

void ModeScreen::FrameStep() {
    if (!Game::CoreHandle().Has<GamepadSystem>())
        return;
    const GamepadSystem& pads = Game::CoreHandle().GamepadSystem();
    const MenuControllerActions& menu = pads.MenuActionsSet();
    const PlayerControllerActions& player = pads.PlayerActionsSet();
    // Reacting to the release gives one step for each press, however long it is held.
    if (menu.NavigationLeft.WasReleased() || player.MoveLeft.WasReleased())
        ChangeSelectedGameMode(-1);
    if (menu.NavigationRight.WasReleased() || player.MoveRight.WasReleased())
        ChangeSelectedGameMode(+1);
    if (menu.Reject.WasReleased())
        m_btnHome->OnClickEvent();
    // Its listeners run even while the button is locked: the go decision looks at the connection itself.
    if (menu.Confirm.WasReleased())
        m_btnLetsGo->OnClickEvent();
}

// Cards hidden by the party switch are left out, so gamepad steps pass over them.
std::vector<ModeButton*> ModeScreen::ActiveButtons() const {
    std::vector<ModeButton*> active;
    for (const Ref<ModeButton>& button : m_btnsGameModes)
        if (button && button->Object().IsActiveInHierarchy())
            active.push_back(button.Get());
    return active;
}

// Two indexes are in play: a position among the shown cards, used for stepping, and the index in
// the full list, which is what gets stored. The stored one stays valid when cards are hidden or
// shown.
void ModeScreen::ChangeSelectedGameMode(int direction) {
    const std::vector<ModeButton*> active = ActiveButtons();
    if (active.empty())
        return;
    const auto current = std::ranges::find(active, m_btnsGameModes[m_currentGameModeButtonIndex].Get());
    // If the current card is hidden, the step counts from the first shown one.
    const int position = current == active.end() ? 0 : static_cast<int>(current - active.begin());
    // Steps wrap around: with three shown cards, +1 from position 2 gives 3, which becomes 0, and
    // -1 from position 0 becomes 2.
    ModeButton* next = active[ExtensionNumbers::Repeat(position + direction, 0, std::ssize(active))];
    // The search cannot fail, because `next` was taken from this very list.
    m_currentGameModeButtonIndex =
        static_cast<int>(std::ranges::find(m_btnsGameModes, next, &Ref<ModeButton>::Get) - m_btnsGameModes.begin());
    next->ButtonOf().OnClickEvent();
}

void ModeScreen::ChangeButtonLetsGoState(bool state) {
    m_btnLetsGo->SetInteractable(state);
}

// The order matters: cards are shown or hidden first, the enabled ones then subscribe, and only
// after that is the selection swapped, so the cards now on show hear of it. The index is set last,
// from the final id.
void ModeScreen::CheckActiveParty() {
    m_isPartyModeActive = IsPartyActiveAndReady();
    OnPartyModeActive(m_isPartyModeActive);
    for (const Ref<ModeButton>& button : m_btnsGameModes)
        if (button && button->IsActiveAndEnabled())
            button->OnEnableCall();

    ObservableValue<std::string>& selected = Profile().SelectedGameModeId;
    // Only the two royale modes replace each other, as each belongs to one side of the party
    // switch. Any other selected mode is kept.
    if (m_isPartyModeActive && selected.Value() == k_soloRoyaleId)
        selected.Set(k_partyRoyaleId);
    else if (!m_isPartyModeActive && selected.Value() == k_partyRoyaleId)
        selected.Set(k_soloRoyaleId);
    SetInitialGameMode(selected.Value());
}

void ModeScreen::OnPartyModeActive(bool active) {
    for (const Ref<GameObject>& object : m_btnsNonPartyGameModes)
        object->SetActive(!active);
    for (const Ref<GameObject>& object : m_btnsOnlyPartyGameModes)
        object->SetActive(active);
}

void ModeScreen::SetInitialGameMode(const std::string& id) {
    const auto button = std::ranges::find_if(
        m_btnsGameModes, [&](const Ref<ModeButton>& each) { return each && each->GetGameModeID().id == id; });
    // An id without a card leaves the index as it was, so it remains valid for the list.
    if (button != m_btnsGameModes.end())
        m_currentGameModeButtonIndex = static_cast<int>(button - m_btnsGameModes.begin());
}

// Decides whether matchmaking may open. An unknown id is replaced by the default and the screen
// stays, so the player has to press again.
void ModeScreen::OnBtnLetsGo() {
    const std::string& id = Profile().SelectedGameModeId.Value();
    const IGameMode* mode = Game::Config().TryGetGameModeById(id);
    if (!mode) {
        // A stored or invited id may name a mode that this build lacks.
        LogWarning("There is no game mode '{}'; the default one is selected instead", id);
        Profile().SelectedGameModeId.Set(UserProfile::GetDefaultGameModeId());
        return;
    }
    const RemoteConfigData& remote = Game::CoreHandle().Session().RemoteConfig();
    // A limit below 1 turns the check off. The comparison is strict: with a limit of 200, a ping
    // of 199 passes and 200 does not.
    const bool pingIsGood = remote.pingLimit < 1 || Net().RoundTripMs() < remote.pingLimit;
    const bool experienced = Profile().TotalBattlesCompleted.Value() >= remote.aiLowBattlesMin || m_isPartyModeActive;
    // Ping blocks only matches against other people. A newcomer without a party is given an
    // offline room by RoomSearch, and modes filled by bots are let through as well.
    if (mode->GetPlayersNeededCount() >= 2 && experienced && !mode->fillRoomByBots && !pingIsGood) {
        UI().Show<IDialogWindow>().Bind(Translate(Translation::BadPing));
        return;
    }
    UI().Show<IMatchMakingScreen>(/*instantly=*/true);
}

// The connect button is only a sign that the connection is missing: it is shown while offline and
// cannot be pressed.
void ModeScreen::ShowConnectButton() {
    if (!m_btnConnect)
        return;
    m_btnConnect->Object().SetActive(!Net().IsConnected());
    m_btnConnect->SetInteractable(false);
}

void ModeScreen::OnConnected() {
    ShowConnectButton();
    // Being connected is not enough to go: the button stays locked until the lobby is joined, and
    // OnJoinedLobbyEvent unlocks it.
    ChangeButtonLetsGoState(Net().InLobby());
}

void ModeScreen::OnDisconnected(DisconnectCause cause) {
    ShowConnectButton();
    ChangeButtonLetsGoState(false);
    // A disconnect that the client itself asked for only updates the buttons; neither the
    // reconnect nor the party step follows.
    if (cause == DisconnectCause::ByClient)
        return;
    TryStartReconnectProcessing();
    // A guest leaves the party when the connection drops, while a host keeps it. The party state
    // has then changed, so the cards and the selection are worked out again.
    if (IFriendsSystem* friends = Friends(); friends && friends->IsPartyActiveAndReady() && !friends->IsHost()) {
        (void)friends->LeaveParty();
        CheckActiveParty();
    }
}

// Further disconnects during a running attempt are ignored, so there is one reconnect sequence at
// a time. Returns whether a new one was started.
bool ModeScreen::TryStartReconnectProcessing() {
    if (m_reconnectProcessing.IsRunning())
        return false;
    m_reconnectProcessing = Start(ReconnectProcessing());
    return true;
}

void ModeScreen::StopReconnectProcessing() {
    m_reconnectProcessing.Stop();
    m_reconnectProcessing = {};
}

// Pauses briefly, lets the automatic reconnect run its course, and then judges by the connection
// itself rather than by what the controller reports.
Sequence ModeScreen::ReconnectProcessing() {
    co_await Seconds(k_reconnectDelaySeconds);
    IAutoReconnectController& reconnect = Game::CoreHandle().Connection().AutoReconnectController();
    reconnect.TryLaunchAutoReconnectIfNeed();
    while (reconnect.IsActiveReconnectProcessing())
        co_await NextFrame();
    // The automatic attempts did not get through, or none could start: the player reconnects by hand. A client that is
    // connected again has nothing to reconnect.
    if (!Net().IsConnected())
        UI().Show<IReconnectScreen>(/*instantly=*/true);
}

} // namespace game
