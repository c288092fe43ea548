#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/lobby/api/lobby_screens.h"

namespace platform {
class Button;
class Image;
class Label;
} // namespace platform

namespace game {

class GameObjectPool;
struct RegionInformation;

/// Where the k-th available region's button goes, as a multiple of the row's horizontal step: two buttons a step.
int RegionButtonColumn(int availableBefore);

/// One region to connect to; the selected one is coloured.
class ButtonRegion final : public Component {
public:
    void Bind(const RegionInformation& region, float horizontalOffset, float verticalOffset);
    void OnChangeSelectedRegion(const std::string& token);
    void OnConnectionProcessingActiveChanged(bool active);

    const RegionInformation* Region() const { return m_region; }
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Label> m_regionTitle;
    Ref<Image> m_btnBg;
    Color m_selectedColor{1, 1, 1, 1};
    Color m_defaultColor{1, 1, 1, 1};
    Color m_selectedTextColor{1, 1, 1, 1};
    Color m_defaultTextColor{1, 1, 1, 1};

    Ref<Button> m_btn;
    const RegionInformation* m_region = nullptr;
    Vector2 m_initialRectAnchoredPos{};
};

/// The regions the connection can reach; picking one moves the connection there.
class ChangeRegionScreen final : public ScreenBase, public IChangeRegionScreen {
public:
    /// From the settings the way back leads there.
    void Bind(bool openedFromSettings) override;
    BackScreenData GetBackScreenData() override;
    void OnBtnBack();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHide() override;
    void BuildList();

    Ref<CanvasGroup> m_cgBtns;
    Ref<Button> m_btnBack;
    Ref<GameObjectPool> m_poolBtnRegionPool;
    float m_horizontalOffsetButtonsInEachRow = 0;
    bool m_openedFromSettings = false;
};

/// The connection is gone: tells the player whether the device or the server is at fault, and tries again.
class ReconnectScreen final : public ScreenBase, public IReconnectScreen {
public:
    static bool InternetIsNotReachable();
    void UpdateDescription();
    void OnBtnReconnect();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;

    Ref<Button> m_btnReconnect;
    Ref<GameObject> m_txtLostConnectionToServer;
    Ref<GameObject> m_txtCheckInternetConnection;
};

/// Asks before the game closes. Reached as the main menu's back target.
class CloseGameScreen final : public ScreenBase {
public:
    void OnBtnNo();
    void OnBtnYes();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    Ref<Button> m_btnNo;
    Ref<Button> m_btnYes;
};

/// Tells the lobby of every change of the selected character; a pick made while a character is lent ends the loan,
/// so that the pick is the character of the lobby and of the next match.
class OnChangedCharacterEvent final : public Component {
public:
    void OnSelectedCharacterChanged(const std::string& characterId);

    Event<const std::string&> onCharacterChangedEvent;

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
