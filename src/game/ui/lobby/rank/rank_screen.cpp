/*
 * Shows the ladder of ranks as one scrolling row and pays out waiting rewards one after another.
 * Opening the screen fills the row from a pool, then either starts the claiming sequence or
 * scrolls to the cell after the last reached rank. The claiming sequence locks input, walks the
 * list of ready cells, then empties list and pool and has the row built again. That list doubles
 * as the claiming flag, so the usual back data is withheld until it is cleared.
 */
#include "game/ui/lobby/rank/rank_screen.h"

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/core/pools/game_object_pool.h"
#include "game/meta/api/leagues_system.h"
#include "game/meta/api/resource_looks.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/widgets/icon_mover.h"
#include "game/ui/lobby/rank/league_widgets.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/widgets/control.h"
#include "platform/ui/widgets/scroll_view.h"

namespace game {
namespace {

ILeaguesSystem& Leagues() {
    return Game::CoreHandle().LeaguesSystem();
}

} // namespace

float CenteringScrollPosition(float itemX, float itemWidth, float contentWidth, float viewportWidth) {
    const float range = contentWidth - viewportWidth;
    // Written as a negated test so that a NaN range also ends here, along with zero and negative
    // ones that must not reach the division.
    if (!(range > 0))
        return 0;
    // itemX is taken as the item's left edge. With itemX 500, width 100, content 1000 and viewport
    // 400, the range is 600 and the result (500 - 150) / 600, about 0.58: the view then spans 350
    // to 750, with the item's middle at 550.
    const float position = (itemX - (viewportWidth / 2 - itemWidth / 2)) / range;
    // A NaN would pass through std::clamp unchanged, because its comparisons are all false, so it
    // is caught first.
    return std::isnan(position) ? 0 : std::clamp(position, 0.0f, 1.0f);
}

void RankScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnBack", m_btnBack);
    fields.Required("txtCurrentRank", m_txtCurrentRank);
    fields.Required("rankDisplayPool", m_rankDisplayPool);
    fields.Required("ranksScrollRect", m_ranksScrollRect);
    fields.Required("iconMover", m_iconMover);
    fields.Required("rtGoldCurrencyIconAchor", m_rtGoldCurrencyIconAchor);
    fields.Required("rtRubyCurrencyIconAchor", m_rtRubyCurrencyIconAchor);
    // The one field that may be missing, which is why its uses are guarded by a null test.
    fields.Optional("endScrollSpacer", m_endScrollSpacer);
}

void RankScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnBack->OnClickEvent.Add(this, [] { UI().Show<IMainMenuScreen>(/*instantly=*/true); });
}

void RankScreen::OnEnable() {
    ScreenBase::OnEnable();
    UpdateAndShowDataOfRanks();
}

void RankScreen::OnDisable() {
    ScreenBase::OnDisable();
    // On shutdown only the base class cleanup runs; the pool, the tweens and the canvas are left
    // alone.
    if (!Game::HasCoreHandle() || World::Get().IsQuitting())
        return;
    m_rankDisplayPool->ReleaseAll(false);
    m_ranksDisplaysRewardReadyToTaken.clear();
    KillTweens(*m_ranksScrollRect);
    // A claiming cut short leaves the screen locked; the next opening must take input again.
    Canvas().SetInteractable(true);
    m_ranksScrollRect->SetEnabled(true);
    // Forgetting the league lets the next opening get past the early return in
    // UpdateAndShowDataOfRanks when a reward waits in the same league.
    m_lastShowedLeagueRanks = nullptr;
    if (m_endScrollSpacer)
        m_endScrollSpacer->SetActive(false);
}

BackScreenData RankScreen::GetBackScreenData() {
    if (IsClaiming())
        return {};
    return ScreenBase::GetBackScreenData();
}

void RankScreen::UpdateActualRankName() {
    // Without a current rank the label keeps its former text.
    if (const RankConfig* rank = Leagues().CurrentRank.Value())
        m_txtCurrentRank->SetPlainText(rank->RankNameLocalized());
}

void RankScreen::UpdateAndShowDataOfRanks() {
    ILeaguesSystem& leagues = Leagues();
    ILeaguesSystemConfig& ladder = leagues.Ladder();
    const RankConfig* waiting = leagues.TryGetRewardFromActualLeagueAndRank();
    // This league serves only the repeat check below; the row itself lists the ranks of all
    // leagues. A waiting reward takes precedence over the current league.
    ILeagueConfig* league = waiting ? &ladder.GetLeagueOfRank(*waiting) : leagues.CurrentLeague.Value();
    // Stops a second build, and with it a second claiming, for a league already shown. With no
    // reward waiting the row is always rebuilt, which the end of RewardingProcessing relies on.
    if (waiting && league == m_lastShowedLeagueRanks)
        return;
    m_lastShowedLeagueRanks = league;

    std::vector<RankItemDisplay*> all;
    RankItemDisplay* lastReached = nullptr;
    bool firstRewardedFound = false;
    for (const LeagueConfig& each : ladder.leagues)
        for (const RankConfig& rank : each.ranks) {
            auto* cell = m_rankDisplayPool->Get<RankItemDisplay>();
            if (!cell)
                continue;
            cell->Bind(rank);
            const bool ready = cell->RewardReadyToTaken();
            // Only the first ready cell gets true here. If the third, fourth and fifth ranks are
            // ready, the third gets true and the other two false.
            cell->InitProgressBar(ready && !firstRewardedFound);
            firstRewardedFound = firstRewardedFound || ready;
            all.push_back(cell);
            if (ready)
                m_ranksDisplaysRewardReadyToTaken.push_back(cell);
            // The very first rank counts as reached even when it is not marked achieved, so a new
            // player still has a cell to scroll to. Later matches overwrite earlier ones, leaving
            // the furthest.
            if (leagues.IsRankAchieved(rank) || (rank.rankIndexInLeague == 0 && rank.rankIndex == 0))
                lastReached = cell;
        }

    // The list is already filled before the sequence starts, so IsClaiming holds from this point
    // on.
    if (!m_ranksDisplaysRewardReadyToTaken.empty()) {
        Start(RewardingProcessing(all));
    } else if (lastReached) {
        const auto at = std::ranges::find(all, lastReached);
        // Aims one cell past the last reached rank, at the one being worked towards. At the end of
        // the ladder there is no next cell, so the last one is its own target.
        RankItemDisplay* target = at + 1 != all.end() ? *(at + 1) : lastReached;
        UpdateActualRankName();
        Start(AlignScrollRectToItem(target, /*smooth=*/true));
    }
    if (m_endScrollSpacer) {
        // Done after the cells are taken from the pool, so the spacer ends up behind them.
        m_endScrollSpacer->SetAsLastSibling();
        m_endScrollSpacer->SetActive(true);
    }
}

Sequence RankScreen::AlignScrollRectToItem(Ref<RankItemDisplay> cell, bool smooth) {
    if (smooth)
        co_await NextFrame();
    else
        co_await Seconds(0.1);
    // The cell may have gone during the wait, so it is tested before its layout is read.
    if (!cell)
        co_return;
    const RectTransform& item = RectTransform::Of(cell->Object());
    const float x = item.AnchoredPosition().x + cell->CenterDisplay().AnchoredPosition().x;
    const float position = CenteringScrollPosition(x, item.Size().x, m_ranksScrollRect->Content().Size().x,
                                                   m_ranksScrollRect->Viewport().Size().x);
    // A tween still running would go on moving the row away from the new position.
    KillTweens(*m_ranksScrollRect);
    if (smooth)
        m_ranksScrollRect->SetHorizontalPosition(position);
    else
        TweenHorizontalPosition(*m_ranksScrollRect, position, 0.4f);
    co_await Seconds(0.4);
}

Sequence RankScreen::RewardingProcessing(std::vector<RankItemDisplay*> all) {
    Canvas().SetInteractable(false);
    m_ranksScrollRect->SetEnabled(false);
    co_await Seconds(0.15);
    // Finds the neighbour in ladder order, or returns the cell itself when it is last or not
    // found. The captured vector is a by-value parameter, so it lives in the coroutine's frame
    // across the waits.
    const auto nextOf = [&all](RankItemDisplay* cell) {
        const auto at = std::ranges::find(all, cell);
        return at != all.end() && at + 1 != all.end() ? *(at + 1) : cell;
    };
    const IUserResourcesConfig& looks = *Game::Config().userResourcesConfig;
    for (std::size_t i = 0; i < m_ranksDisplaysRewardReadyToTaken.size(); ++i) {
        RankItemDisplay* cell = m_ranksDisplaysRewardReadyToTaken[i];
        RankItemDisplay* next = nextOf(cell);
        IRankConfig& rank = *cell->Rank();
        UpdateActualRankName();
        co_await AlignScrollRectToItem(next, /*smooth=*/false);

        // Only the first reward of a rank is used for the icon, amount and landing point; a rank
        // without any gets a default RewardData.
        const RewardData reward = rank.achievementRewards.empty() ? RewardData{} : rank.achievementRewards.front();
        const Transform& landing =
            reward.resourceType == EResourceType::Gold ? *m_rtGoldCurrencyIconAchor : *m_rtRubyCurrencyIconAchor;
        co_await cell->AnimProgressBar(Leagues().GetRankProgress(rank));

        cell->RewardVisual().SetupVisual_ReadyToTake(rank);
        cell->RewardVisual().PlayBounceAnimation();
        // The achieved icon goes on the following cell, which the row was just centred on; for the
        // last rank that is the cell itself.
        next->SetRankIconAchived(rank);
        co_await Seconds(2);

        // The reward is credited before it is shown, so that leaving now never pays it twice.
        Leagues().TakeRewardFromRank(rank);
        // A chest opens its own window and the sequence pauses until that closes. A reward that is
        // no chest, or has no rarity, flies to the currency anchor as icons instead.
        if (rank.IsChestReward() && cell->ChestRarity()) {
            UI().Show<IRewardWindow>(/*instantly=*/true).RewardManager().OpenChestQueue(*cell->ChestRarity());
            co_await UI().ComponentOf<IRewardWindow>().WaitForEndClosing();
        } else {
            m_iconMover->ShowAndMoveResourceIcons(cell->StartResoucesAnimPoint(), landing,
                                                  looks.GetResourceIcon(reward.resourceType), reward.amount, 0, false);
        }
        co_await Seconds(0.3);
        cell->RewardVisual().SetupVisual_Claimed(rank);
        co_await Seconds(1);
    }
    if (!m_ranksDisplaysRewardReadyToTaken.empty()) {
        RankItemDisplay* last = m_ranksDisplaysRewardReadyToTaken.back();
        RankItemDisplay* following = nextOf(last);
        if (following != last) {
            const float progress = Leagues().GetRankProgress(*following->Rank());
            // Shows progress carried over into the rank after the last claimed one. At 0.4 the bar
            // is animated; at exactly 0 or 1 there is no partial step to show.
            if (progress > 0 && progress < 1) {
                UpdateActualRankName();
                co_await AlignScrollRectToItem(following, /*smooth=*/false);
                co_await following->AnimProgressBar(Leagues().GetRankProgress(*following->Rank()));
            }
        }
    }
    // List and pool must be emptied before the rebuild, which appends to the one and draws cells
    // from the other; otherwise old cells would stay in the row beside the new ones.
    m_ranksDisplaysRewardReadyToTaken.clear();
    Canvas().SetInteractable(true);
    m_ranksScrollRect->SetEnabled(true);
    m_rankDisplayPool->ReleaseAll(false);
    KillTweens(*m_ranksScrollRect);
    UpdateAndShowDataOfRanks();
}

} // namespace game
