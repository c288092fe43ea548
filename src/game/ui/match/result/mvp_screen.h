#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/match/api/match_screens.h"

namespace platform {
class Button;
class Image;
class Label;
class LayoutElement;
} // namespace platform

namespace game {

struct CharacterData;
class GameObjectPool;
class TabButton;
class WinScreenCharacterDisplay;

/// The registry by place: more kills first, then fewer deaths. Equals keep the registry's order.
std::vector<CharacterData*> CharactersByPlace(const std::vector<CharacterData*>& registry);

/// One step of the podium: the character at its place, with its figures, its rank and its model. It fills itself each
/// time it is shown, and leaves a place that nobody took as it is.
class MVPPlaceView final : public Component {
public:
    /// Null for a place that nobody took.
    CharacterData* GetCharacterByPlace() const;
    WinScreenCharacterDisplay& CharacterDisplay() const { return *m_characterDisplay; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<LayoutElement> m_leNick;
    Ref<Label> m_txtNick;
    Ref<Label> m_txtKills;
    Ref<Label> m_txtDeaths;
    Ref<Label> m_txtAssists;
    Ref<Label> m_txtDamage;
    Ref<Image> m_imgRank;
    Ref<WinScreenCharacterDisplay> m_characterDisplay;
    int m_place = 1;
};

/// Every character of the match in place order, one row each.
class MVPLeaderboardView final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<GameObjectPool> m_pool;
    std::vector<Ref<GameObject>> m_rows;
};

/// The first result of a deathmatch: the best three on the podium, or everyone on the leaderboard tab, and Continue on
/// to the win screen.
class MVPScreen final : public ScreenBase, public IMVPScreen {
public:
    void OpenMVPTab();
    void OpenLeaderboardTab();
    void OnBtnContinue();

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnEnable() override;
    void FrameStep() override;

    void OpenTab(bool mvp);

    Ref<Button> m_btnContinue;
    Ref<TabButton> m_btnMVP;
    Ref<TabButton> m_btnLeaderboard;
    Ref<GameObject> m_mvpView;
    Ref<GameObject> m_leaderboardView;
};

} // namespace game
