#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "platform/rooms/types.h"

namespace platform {
class Button;
class Image;
class Label;
class RectTransform;
class ShineEffect;
} // namespace platform

namespace game {

class UITimer;

/// The lobby's home: the way into a match, the party panel and the state of the connection.
class MainMenuScreen final : public ScreenBase, public IMainMenuScreen {
public:
    void Bind(bool playMainMenuMusic) override;

    /// Play is allowed in the lobby, unless someone else leads a ready party.
    void CheckPlayButtonStatus();
    void ChangePlayButtonState(bool state);
    void CheckActiveParty();
    void CheckNotActiveParty();
    void ShowPartyPanel(bool state);
    void AdjustOfferSize(bool state);
    void UpdateAvatar();
    void UpdateGatchaButtonVisibility();
    void CheckRandomCharacterAds() { UpdateGatchaButtonVisibility(); }
    void UpdateInvitationsIndicator();
    void UpdateFriendsOnlineStatus();
    /// Only a phone has a share sheet.
    void SharePartyID();
    void OpenShop();
    void LeaveParty();
    /// False when one runs already.
    bool TryStartReconnectProcessing();
    void StopReconnectProcessing();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void FrameStep() override;

    void WireButtons();
    void OnBtnPlay();
    void ApplyPremium(bool purchased);
    Task<> CheckFriendsAndInvitations();
    void OnConnected();
    void OnDisconnected(DisconnectCause cause);
    void OnLobbyStateChanged();
    void ShowConnectButton();
    Sequence ReconnectProcessing();

    Ref<Button> m_btnPlay;
    Ref<ShineEffect> m_btnPlayUIShiny;
    Ref<Button> m_btnConnect;
    Ref<Button> m_btnDailyTask;
    Ref<Button> m_btnDailyReward;
    Ref<Button> m_btnCharacter;
    Ref<Button> m_btnShop;
    Ref<Button> m_btnPrem;
    Ref<Button> m_btnGatcha;
    Ref<Button> m_btnFriend;
    Ref<Button> m_btnParty;
    Ref<Button> m_btnShareParty;
    Ref<Button> m_btnLeaders;
    Ref<Button> m_btnServer;
    Ref<Button> m_btnLeaveParty;
    Ref<Image> m_imgAvatar;
    Ref<RectTransform> m_offerCarouselRT;
    Ref<UITimer> m_uiTimerDailyQuestProgress;
    Ref<GameObject> m_panelPlayWithFriends;
    Ref<Label> m_txtFriendsInvites;
    Ref<GameObject> m_panelParty;
    /// A diagnostic of the connection service's rooms and players, kept hidden.
    Ref<GameObject> m_goNetworkLobbyStatisticsDisplay;
    Ref<Label> m_txtPartyID;
    Ref<GameObject> m_txtHostWait;
    Ref<Label> m_txtCountFriend;
    SequenceHandle m_reconnectProcessing;
};

} // namespace game
