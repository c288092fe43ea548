#pragma once

#include "game/meta/api/leagues_config.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/lobby/api/lobby_screens.h"

namespace platform {
class Button;
class Image;
class Label;
class ScrollView;
} // namespace platform

namespace game {

class GameObjectPool;
class IconMover;
class RankItemDisplay;

/// The normalised scroll position that centres an item, clamped to 0..1; 0 when the content fits the viewport.
float CenteringScrollPosition(float itemX, float itemWidth, float contentWidth, float viewportWidth);

/// The whole ladder in one row. Opening it claims, rank by rank, every reward that waits.
class RankScreen final : public ScreenBase, public IRankScreen {
public:
    BackScreenData GetBackScreenData() override;
    void UpdateActualRankName();
    void UpdateAndShowDataOfRanks();
    Sequence AlignScrollRectToItem(Ref<RankItemDisplay> cell, bool smooth);
    Sequence RewardingProcessing(std::vector<RankItemDisplay*> allRanksDisplays);

    bool IsClaiming() const { return !m_ranksDisplaysRewardReadyToTaken.empty(); }
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Button> m_btnBack;
    Ref<Label> m_txtCurrentRank;
    Ref<GameObjectPool> m_rankDisplayPool;
    Ref<ScrollView> m_ranksScrollRect;
    Ref<IconMover> m_iconMover;
    Ref<Transform> m_rtGoldCurrencyIconAchor;
    Ref<Transform> m_rtRubyCurrencyIconAchor;
    Ref<GameObject> m_endScrollSpacer;

    std::vector<RankItemDisplay*> m_ranksDisplaysRewardReadyToTaken;
    ILeagueConfig* m_lastShowedLeagueRanks = nullptr;
};

} // namespace game
