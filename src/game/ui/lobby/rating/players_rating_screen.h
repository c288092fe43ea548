#pragma once

#include "game/backend/api/remote_profile_manager.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/lobby/api/lobby_screens.h"

namespace platform {
class Button;
class Image;
class Label;
} // namespace platform

namespace game {

class GameObjectPool;
class UIButtonGroupSwitcher;

/// The requests of the leaderboard; an empty region asks for the whole game. Ids and tokens are percent-encoded.
std::string TopPlayersEndpoint(std::string_view region);
std::string PlayerStatsEndpoint(std::string_view userId, std::string_view region);
/// The key of a date's month, "january" to "december".
std::string_view MonthKey(Ticks date);
int YearOf(Ticks date);

/// One row of the leaderboard; place -1 is the player's own row outside the top.
class PlayerPlaceDisplay final : public Component {
public:
    PlayerPlaceDisplay& Bind(int place, const LeaderboardEntry& entry);
    void SetPlaceValue(std::string_view text);

    void Describe(Fields& fields) override;

private:
    Ref<GameObject> m_glow;
    Ref<Image> m_imgRankIcon;
    Ref<Label> m_txtPlace;
    Ref<Label> m_txtNickname;
    Ref<Label> m_txtTotalBattles;
    Ref<Label> m_txtBestScore;
    Ref<Label> m_txtWinStreak;
    Ref<Label> m_txtTotalVictories;
};

/// The best players of the game or of the player's region, and the player's own place.
class PlayersRatingScreen final : public ScreenBase, public IPlayersRatingScreen {
public:
    void OnBtnGlobal();
    void OnBtnRegion();
    void UpdateCurrentRegionTitle();
    Task<> LoadScoreboardDataRoutine();
    static Task<std::vector<LeaderboardEntry>> GetLeaders(std::string region);
    static Task<std::optional<LeaderboardEntry>> GetPlayerStats(std::string userId, std::string region);
    BackScreenData GetBackScreenData() override;

    bool IsLoading() const;
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnHide() override;
    void MarkTabs();

    Ref<Button> m_btnBack;
    Ref<UIButtonGroupSwitcher> m_btnGlobal;
    Ref<UIButtonGroupSwitcher> m_btnRegion;
    Ref<Label> m_txtBtnRegionTitle;
    Ref<CanvasGroup> m_cgContent;
    Ref<GameObject> m_bgLoading;
    Ref<Label> m_txtAreInTopNumber;
    Ref<PlayerPlaceDisplay> m_userPlaceDisplay;
    /// Shown instead of an empty list.
    Ref<GameObject> m_txtEmpty;
    Ref<GameObjectPool> m_placeDisplayPool;

    bool m_selectedGlobalMode = false;
    /// Only the newest load fills the list: an older one that answers late is dropped.
    int m_loadGeneration = 0;
};

} // namespace game
