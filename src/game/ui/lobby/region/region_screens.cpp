/*
 * Holds the region list with its buttons, the reconnect screen, the quit prompt, and a component
 * that reacts to a change of character. The region screen takes one pooled button per available
 * region; a press asks the connection controller to connect, and the buttons then follow the
 * profile's selected region and the connection state through events. Handlers on those shared
 * objects are added on enabling and binding and removed on disabling, so they must stay paired.
 * Most access to the core goes through checks that it still exists.
 */
#include "game/ui/lobby/region/region_screens.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/audio_names.h"
#include "game/app/api/config.h"
#include "game/app/api/session.h"
#include "game/core/network/internet_checker.h"
#include "game/core/pools/game_object_pool.h"
#include "game/match/shortcuts.h"
#include "game/meta/api/character_gacha.h"
#include "game/multiplayer/api/region_information.h"
#include "game/multiplayer/shortcuts.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/ui_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

bool Quitting() {
    return !Game::HasCoreHandle() || World::Get().IsQuitting();
}

bool HasConnection() {
    // The order matters: each test makes the next one possible, from the core to the registered
    // controller to its initialised state.
    return Game::HasCoreHandle() && Game::CoreHandle().Has<IConnectionController>() &&
           Game::CoreHandle().Connection().Initialized();
}

} // namespace

// Two buttons share a column: with 0 or 1 placed before it a button goes to column 0, with 2 or 3
// to column 1, with 5 to column 2.
int RegionButtonColumn(int availableBefore) {
    return availableBefore / 2;
}

// ---------------------------------------------------------------------------------------------------------------------

void ButtonRegion::Describe(Fields& fields) {
    fields.Required("regionTitle", m_regionTitle);
    fields.Required("btnBg", m_btnBg);
    fields.Optional("selectedColor", m_selectedColor);
    fields.Optional("defaultColor", m_defaultColor);
    fields.Optional("selectedTextColor", m_selectedTextColor);
    fields.Optional("defaultTextColor", m_defaultTextColor);
}

void ButtonRegion::OnCreate() {
    // May find nothing, so the other methods test m_btn before using it.
    m_btn = Object().Find<Button>();
    // The starting position is kept because Bind adds its offsets to this value. Adding to the
    // current position would push a reused button further each time.
    m_initialRectAnchoredPos = RectTransform::Of(m_btnBg->Object()).AnchoredPosition();
}

void ButtonRegion::OnEnable() {
    if (!HasConnection())
        return;
    // The event reports only later changes, so the present state is applied by hand before
    // subscribing.
    OnConnectionProcessingActiveChanged(Game::CoreHandle().Connection().ConnectionProcessingActive());
    Game::CoreHandle().Connection().OnConnectionProcessingActiveChangedEvent.Add(
        this, &ButtonRegion::OnConnectionProcessingActiveChanged);
}

void ButtonRegion::OnDisable() {
    // Cleared even on shutdown, which turns a late click into a no-op, as the click handler tests
    // this pointer.
    m_region = nullptr;
    if (Quitting())
        return;
    // Asks only whether the controller is registered, not whether it is initialised, so the
    // handler is also removed from a controller that is no longer initialised.
    if (Game::CoreHandle().Has<IConnectionController>())
        Game::CoreHandle().Connection().OnConnectionProcessingActiveChangedEvent.RemoveAll(this);
    Profile().SelectedRegion.OnChangedEvent.RemoveAll(this);
}

void ButtonRegion::Bind(const RegionInformation& region, float horizontalOffset, float verticalOffset) {
    // Only the address is stored, so the region must outlive the binding; BuildList passes entries
    // of the game's configuration.
    m_region = &region;
    m_regionTitle->SetPlainText(region.RegionNameLocalized());
    if (m_btn) {
        // A pooled button keeps its listeners: the last region bound is the only one it connects to.
        m_btn->OnClickEvent.RemoveAll(this);
        // The handler reads m_region at the moment of the click and not when bound. The connection
        // is also checked then, since it may have been lost after the list was built.
        m_btn->OnClickEvent.Add(this, [this] {
            if (m_region && HasConnection())
                Game::CoreHandle().Connection().ConnectToRegion(m_region->token);
        });
    }
    RectTransform::Of(m_btnBg->Object())
        .SetAnchoredPosition(m_initialRectAnchoredPos + Vector2{horizontalOffset, verticalOffset});
    // Removing first keeps a repeated Bind from registering the handler twice.
    Profile().SelectedRegion.OnChangedEvent.RemoveAll(this);
    Profile().SelectedRegion.OnChangedEvent.Add(this, &ButtonRegion::OnChangeSelectedRegion);
    // Called directly because the event fires on a change only; a fresh button would otherwise
    // keep the colours of its previous region.
    OnChangeSelectedRegion(Profile().SelectedRegion.Value());
}

void ButtonRegion::OnChangeSelectedRegion(const std::string& token) {
    // An unbound button counts as not selected.
    const bool selected = m_region && m_region->token == token;
    m_btnBg->SetColor(selected ? m_selectedColor : m_defaultColor);
    m_regionTitle->SetColor(selected ? m_selectedTextColor : m_defaultTextColor);
}

void ButtonRegion::OnConnectionProcessingActiveChanged(bool active) {
    // Blocks presses while a connection is being made, so a second region cannot be chosen from
    // these buttons in the middle of it.
    if (m_btn)
        m_btn->SetInteractable(!active);
}

// ---------------------------------------------------------------------------------------------------------------------

void ChangeRegionScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("cgBtns", m_cgBtns);
    fields.Required("btnBack", m_btnBack);
    fields.Required("poolBtnRegionPool", m_poolBtnRegionPool);
    fields.Optional("horizontalOffsetButtonsInEachRow", m_horizontalOffsetButtonsInEachRow);
}

void ChangeRegionScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnBack->OnClickEvent.Add(this, &ChangeRegionScreen::OnBtnBack);
}

void ChangeRegionScreen::Bind(bool openedFromSettings) {
    // OnDisable clears this flag, so it has to be set for each opening from the settings. It is
    // read only on the way back.
    m_openedFromSettings = openedFromSettings;
}

BackScreenData ChangeRegionScreen::GetBackScreenData() {
    if (!m_openedFromSettings)
        return ScreenBase::GetBackScreenData();
    // The settings screen is known here only by its interface, so a dynamic cast reaches its
    // ScreenBase; the result is null if the object is not one.
    auto* settings = dynamic_cast<ScreenBase*>(UI().Get<ISettingsScreen>());
    // The switch back is instant while a game mode is running.
    return {settings, /*instantlySwitching=*/RunningMode() != nullptr};
}

void ChangeRegionScreen::OnBtnBack() {
    if (m_openedFromSettings)
        UI().Show<ISettingsScreen>(/*instantly=*/true);
    else
        UI().Show<IMainMenuScreen>(/*instantly=*/true);
}

void ChangeRegionScreen::OnEnable() {
    ScreenBase::OnEnable();
    // Without an initialised connection the screen opens with no handlers and no list, since
    // availability of regions is asked from that connection.
    if (!HasConnection())
        return;
    INetworkCallbacksEventsHandle& events = NetEvents();
    events.OnDisconnectedEvent.Add(this, [](DisconnectCause) { UI().Show<IMainMenuScreen>(/*instantly=*/false); });
    // Connecting to another region passes through leaving one lobby and joining the next; the
    // buttons stay locked between these two events.
    events.OnLeftLobbyEvent.Add(this, [this] { m_cgBtns->SetInteractable(false); });
    events.OnJoinedLobbyEvent.Add(this, [this] { m_cgBtns->SetInteractable(true); });
    BuildList();
}

void ChangeRegionScreen::BuildList() {
    // Sets the state at opening; from then on the lobby events change it.
    m_cgBtns->SetInteractable(Net().IsConnectedAndReady());
    int placed = 0;
    for (const RegionInformation* region : Game::Config().regions) {
        // Skipped regions are not counted, so they leave no gap between the buttons.
        if (!region || !Game::CoreHandle().Connection().RegionIsAvailable(region->token))
            continue;
        if (auto* button = m_poolBtnRegionPool->Get<ButtonRegion>())
            button->Bind(*region, m_horizontalOffsetButtonsInEachRow * static_cast<float>(RegionButtonColumn(placed)),
                         0);
        ++placed;
    }
}

void ChangeRegionScreen::OnHide() {
    ScreenBase::OnHide();
    // Locks the buttons as the screen starts to hide; OnDisable unlocks them, so the lock does not
    // carry over to the next opening.
    m_cgBtns->SetInteractable(false);
    Game::CoreHandle().AudioManager().PlaySound(Audio::Sounds::BackHome);
}

void ChangeRegionScreen::OnDisable() {
    ScreenBase::OnDisable();
    // The screen's own state is reset before the shutdown check, as it needs nothing from the
    // core.
    m_openedFromSettings = false;
    m_cgBtns->SetInteractable(true);
    if (Quitting())
        return;
    // Mirrors the condition in OnEnable, so the network events are touched only with an
    // initialised connection.
    if (HasConnection()) {
        INetworkCallbacksEventsHandle& events = NetEvents();
        events.OnDisconnectedEvent.RemoveAll(this);
        events.OnLeftLobbyEvent.RemoveAll(this);
        events.OnJoinedLobbyEvent.RemoveAll(this);
    }
    m_poolBtnRegionPool->ReleaseAll();
}

// ---------------------------------------------------------------------------------------------------------------------

void ReconnectScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnReconnect", m_btnReconnect);
    fields.Required("txtLostConnectionToServer", m_txtLostConnectionToServer);
    fields.Required("txtCheckInternetConnection", m_txtCheckInternetConnection);
}

void ReconnectScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnReconnect->OnClickEvent.Add(this, &ReconnectScreen::OnBtnReconnect);
}

void ReconnectScreen::OnEnable() {
    ScreenBase::OnEnable();
    UpdateDescription();
}

bool ReconnectScreen::InternetIsNotReachable() {
    // Reads the checker's last known result and starts no new check, so it returns at once.
    return !InternetChecker::Instance().HasConnection.Value();
}

void ReconnectScreen::UpdateDescription() {
    // Exactly one of the two messages is shown: check the internet when offline, lost the server
    // otherwise.
    const bool offline = InternetIsNotReachable();
    m_txtCheckInternetConnection->SetActive(offline);
    m_txtLostConnectionToServer->SetActive(!offline);
}

void ReconnectScreen::OnBtnReconnect() {
    if (InternetIsNotReachable()) {
        // The check runs again in the background; the next press sees its answer.
        InternetChecker::Instance().CheckInternetConnectionAsync();
        // The background check may not have answered yet, so the text shows the value known now;
        // the screen stays open for another press.
        UpdateDescription();
        return;
    }
    // Online, the main menu opens in either case; the reconnect is requested only if there is an
    // initialised controller, and its outcome is not awaited.
    if (HasConnection())
        Game::CoreHandle().Connection().ReconnectToLastRegion();
    UI().Show<IMainMenuScreen>(/*instantly=*/false);
}

// ---------------------------------------------------------------------------------------------------------------------

void CloseGameScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnNo", m_btnNo);
    fields.Required("btnYes", m_btnYes);
}

void CloseGameScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnNo->OnClickEvent.Add(this, &CloseGameScreen::OnBtnNo);
    m_btnYes->OnClickEvent.Add(this, &CloseGameScreen::OnBtnYes);
}

void CloseGameScreen::OnBtnNo() {
    UI().Show<IMainMenuScreen>(/*instantly=*/false);
}

void CloseGameScreen::OnBtnYes() {
    // Asks the world to quit and leaves the prompt as it is; no other screen is opened.
    World::Get().RequestQuit();
}

// ---------------------------------------------------------------------------------------------------------------------

void OnChangedCharacterEvent::OnEnable() {
    // Subscribes only when a session is registered; OnDisable makes the same test before it
    // touches the profile.
    if (Game::HasCoreHandle() && Game::CoreHandle().Has<Session>())
        Profile().CurrentCharacterId.OnChangedEvent.Add(this, &OnChangedCharacterEvent::OnSelectedCharacterChanged);
}

void OnChangedCharacterEvent::OnDisable() {
    if (Game::HasCoreHandle() && Game::CoreHandle().Has<Session>())
        Profile().CurrentCharacterId.OnChangedEvent.RemoveAll(this);
}

void OnChangedCharacterEvent::OnSelectedCharacterChanged(const std::string& characterId) {
    // Listeners hear of the new character first, while a running offer is still active.
    onCharacterChangedEvent(characterId);
    if (!Game::CoreHandle().Has<ICharacterGacha>())
        return;
    ICharacterGacha& gacha = Game::CoreHandle().CharacterGacha();
    // An offer is stopped only while its timer runs, so a change of character ends an active offer
    // and otherwise leaves the gacha untouched.
    if (gacha.HasActiveTimer())
        gacha.StopOffer();
}

} // namespace game
