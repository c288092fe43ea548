#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "platform/rooms/types.h"

namespace platform {
class Button;
class Label;
} // namespace platform

namespace game {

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
    void UpdateFriendsOnlineStatus();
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

    void OnBtnPlay();
    void OnConnected();
    void OnDisconnected(DisconnectCause cause);
    void OnLobbyStateChanged();
    void ShowConnectButton();
    Sequence ReconnectProcessing();

    Ref<Button> m_btnPlay;
    Ref<Button> m_btnConnect;
    Ref<Button> m_btnLeaveParty;
    Ref<GameObject> m_panelParty;
    Ref<Label> m_txtPartyID;
    Ref<GameObject> m_txtHostWait;
    Ref<Label> m_txtCountFriend;
    SequenceHandle m_reconnectProcessing;
};

} // namespace game
