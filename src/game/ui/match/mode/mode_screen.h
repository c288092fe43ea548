#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/match/api/match_screens.h"
#include "platform/rooms/types.h"

namespace platform {
class Button;
class Image;
class Label;
} // namespace platform

namespace game {

class GM_Base;

/// One mode on the mode screen: a click selects it, and every button shows whether it is the selected one.
class ModeButton final : public Component {
public:
    const GM_Base& GetGameModeID() const { return *m_gameMode; }
    Button& ButtonOf() const { return *m_btn; }
    /// Follows the profile's selection while shown.
    void OnEnableCall();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnChangeSelectedGameModeId(const std::string& id);
    void OnSelect();

    std::vector<Ref<GameObject>> m_attachedObjects;
    Ref<Label> m_nameLabel;
    Ref<Image> m_previewIcon;
    Ref<Image> m_placeholderNameIcon;
    Ref<Image> m_frameSelected;
    const GM_Base* m_gameMode = nullptr;
    Ref<Button> m_btn;
};

/// Where the player picks the mode of the next match, and goes.
class ModeScreen final : public ScreenBase, public IModeScreen {
public:
    void Describe(Fields& fields) override;

    /// Steps among the shown modes; nothing happens while none is shown.
    void ChangeSelectedGameMode(int direction);
    int CurrentGameModeButtonIndex() const { return m_currentGameModeButtonIndex; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHide() override;
    void FrameStep() override;

    void ChangeButtonLetsGoState(bool state);
    void CheckActiveParty();
    void OnPartyModeActive(bool active);
    void SetInitialGameMode(const std::string& id);
    std::vector<ModeButton*> ActiveButtons() const;
    void OnBtnLetsGo();
    void OnDisconnected(DisconnectCause cause);
    void OnConnected();
    void ShowConnectButton();
    bool TryStartReconnectProcessing();
    void StopReconnectProcessing();
    Sequence ReconnectProcessing();

    Ref<Button> m_btnHome;
    Ref<Button> m_btnLetsGo;
    Ref<Button> m_btnConnect;
    std::vector<Ref<ModeButton>> m_btnsGameModes;
    std::vector<Ref<GameObject>> m_btnsNonPartyGameModes;
    std::vector<Ref<GameObject>> m_btnsOnlyPartyGameModes;
    bool m_isPartyModeActive = false;
    SequenceHandle m_reconnectProcessing;
    int m_currentGameModeButtonIndex = 0;
};

} // namespace game
