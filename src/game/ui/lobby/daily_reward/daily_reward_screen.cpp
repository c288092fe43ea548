/*
 * Shows the reward calendar as one pooled card per day and lets the player claim a day by a click
 * or by watching an ad. The screen fills the pool when it is enabled and empties it when it is
 * disabled. Each card draws itself from the calendar's state and redraws on the calendar's change
 * event, so the screen does not push state into the cards. Both ways of claiming meet in
 * `ClaimReward`, which presents the reward and then records the claim.
 */
#include "game/ui/lobby/daily_reward/daily_reward_screen.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/core/pools/game_object_pool.h"
#include "game/meta/api/ads_module.h"
#include "game/meta/api/daily_tasks_system.h"
#include "game/meta/api/loot_boxes_config.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/widgets/alert_notification.h"
#include "game/ui/framework/widgets/ui_timer.h"
#include "game/ui/framework/widgets/ui_tween.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/ui/graphics/effects.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"
#include "platform/ui/widgets/scroll_view.h"

namespace game {
namespace {

constexpr std::string_view k_missedDailyPlacement = "missed_daily";

DailyRewardSystem& Calendar() {
    return Game::CoreHandle().DailyRewardSystem();
}

IRewarded& Rewarded() {
    return Game::CoreHandle().Ads().Rewarded();
}

// A type counts as a chest exactly when it maps to a box rarity, so a new chest type needs only
// that mapping.
bool IsChestType(DailyRewardType type) {
    return TryGetBoxRarityFromDailyRewardType(type).has_value();
}

/// Hands the day to the reward window, which credits it as it presents it.
void PresentReward(const DailyRewardConfig& day) {
    // A day without a positive first amount is a configuration error: it is logged and no window
    // opens.
    if (day.rewards.empty() || day.rewards.front().amount <= 0) {
        LogWarning("Day {} of the calendar has no reward", day.rewardId);
        return;
    }
    const std::vector<LootBoxRewardData> rewards = Game::Config().lootBoxesConfig->TryGetDailyRewardData(day);
    if (rewards.empty())
        return;
    // A chest presents its whole list of rewards, whereas the other types present only the first
    // entry.
    if (IsChestType(day.rewards.front().resourceType)) {
        UI().Show<IRewardWindow>(/*instantly=*/true).RewardManager().ShowRewards(rewards);
        return;
    }
    const LootBoxRewardData& first = rewards.front();
    // The order of the checks decides which kind is shown: gold before ruby, and ruby before
    // cards. An entry with both gold and cards is presented as gold.
    if (first.gold >= 1)
        UI().Show<IRewardWindow>(/*instantly=*/true).RewardManager().ShowSingleGold(first);
    else if (first.ruby >= 1)
        UI().Show<IRewardWindow>(/*instantly=*/true).RewardManager().ShowSingleRuby(first);
    else if (!first.entitiesCards.empty())
        UI().Show<IRewardWindow>(/*instantly=*/true).RewardManager().ShowSingleCard(first);
}

} // namespace

// Chests are counted and currencies are added: 2 chests read "x2" and 500 gold reads "+500".
std::string DailyRewardAmountText(const DailyRewardData& reward) {
    return fmt::format("{}{}", IsChestType(reward.resourceType) ? "x" : "+", reward.amount);
}

// ---------------------------------------------------------------------------------------------------------------------

void DailyRewardDisplay::Describe(Fields& fields) {
    fields.Required("panelRewardMissed", m_panelRewardMissed);
    fields.Required("panelRewardReceived", m_panelRewardReceived);
    fields.Required("panelRewardAvailable", m_panelRewardAvailable);
    fields.Required("panelRewardUnavailable", m_panelRewardUnavailable);
    fields.Required("iconReward", m_iconReward);
    fields.Optional("displayBackground", m_displayBackground);
    fields.Required("txtDay", m_txtDay);
    fields.Required("txtRewardCount", m_txtRewardCount);
    fields.Required("txtRewardBigCount", m_txtRewardBigCount);
    fields.Required("btnClick", m_btnClick);
    fields.Required("btnShowAds", m_btnShowAds);
    fields.Optional("alertNotification", m_alertNotification);
    fields.Optional("effectShiny", m_effectShiny);
    fields.Optional("effectScale", m_effectScale);
}

void DailyRewardDisplay::OnCreate() {
    m_btnClick->OnClickEvent.Add(this, &DailyRewardDisplay::Click);
    m_btnShowAds->OnClickEvent.Add(this, &DailyRewardDisplay::OnBtnShowAds);
}

void DailyRewardDisplay::OnEnable() {
    Calendar().OnChangedListOfRewardEvent.Add(this, &DailyRewardDisplay::UpdateUI);
}

// Drops this card's listeners on the calendar and on the rewarded ads, so that a card back in the
// pool no longer reacts to either. On shutdown the systems may be gone already, so they are left
// alone.
void DailyRewardDisplay::OnDisable() {
    if (!Game::HasCoreHandle() || World::Get().IsQuitting())
        return;
    Calendar().OnChangedListOfRewardEvent.RemoveAll(this);
    Rewarded().OnShowedEvent.RemoveAll(this);
}

// Keeps a pointer to the day and not a copy, so the configuration entry must outlive the card's
// use of it.
DailyRewardDisplay& DailyRewardDisplay::Bind(const DailyRewardConfig& day) {
    m_config = &day;
    UpdateUI();
    return *this;
}

void DailyRewardDisplay::UpdateUI() {
    // The card listens from the moment it is enabled, so a calendar change can arrive before a day
    // has been bound.
    if (!m_config)
        return;
    using enum DailyRewardDayState;
    const int day = m_config->rewardId;
    m_dayState = Calendar().GetDayState(day);
    m_claimedState = Calendar().CheckClaimedReward(day);

    // The panels are first set from the day's state alone; the branches below correct them for
    // claimed days. An unclaimed day of today ends with the available panel and a claimed one with
    // the received panel.
    m_panelRewardMissed->SetActive(m_dayState == Missed);
    m_panelRewardAvailable->SetActive(m_dayState == Today);
    m_panelRewardUnavailable->SetActive(m_dayState == Future);
    m_panelRewardReceived->SetActive(m_claimedState);
    const bool due = m_dayState == Today && !m_claimedState;
    if (m_dayState == Today) {
        m_panelRewardAvailable->SetActive(!m_claimedState);
        if (m_effectShiny)
            m_effectShiny->Play();
        if (m_effectScale)
            m_effectScale->Play();
    }
    // `Past` by itself does not say whether the day was taken, so the claim decides: an unclaimed
    // past day shows the missed panel, a claimed one only the received panel.
    if (m_dayState == Past)
        m_panelRewardMissed->SetActive(!m_claimedState);
    // Also undoes the start made just above when today is already claimed. The scale is reset
    // because an effect stopped midway could leave the card enlarged, and a pooled card may have
    // pulsed for another day.
    if (!due && m_effectScale) {
        m_effectScale->Stop();
        m_effectScale->Object().SetLocalScale({1, 1, 1});
    }
    // The alert marks a day of today or a missed one that is still unclaimed; a `Past` day gets
    // none, even when its missed panel is up.
    if (m_alertNotification)
        m_alertNotification->ShowNotificationAlert((m_dayState == Today || m_dayState == Missed) && !m_claimedState);

    // Exactly one of the two count labels is visible: the big one on future days, the normal one
    // otherwise. Both receive the same text below.
    m_txtRewardBigCount->Object().SetActive(m_dayState == Future);
    m_txtRewardCount->Object().SetActive(m_dayState != Future);
    m_txtDay->SetPlainText(fmt::format("{} {}", Translate("day"), day));
    if (m_config->rewards.empty())
        return;
    // The card draws the first reward only, the same entry whose type and amount `PresentReward`
    // checks.
    const DailyRewardData& reward = m_config->rewards.front();
    const DailyRewardDisplayGraphicsConfig& looks = *Game::Config().dailyRewardDisplayGraphicsConfig;
    m_iconReward->SetSprite(looks.GetRewardIconByType(reward.resourceType));
    if (m_displayBackground)
        m_displayBackground->SetSprite(looks.GetRewardBackGroundByType(reward.resourceType));
    const std::string amount = DailyRewardAmountText(reward);
    m_txtRewardCount->SetPlainText(amount);
    m_txtRewardBigCount->SetPlainText(amount);
}

// Asks the calendar again instead of using `m_claimedState`, which is only as fresh as the last
// redraw.
void DailyRewardDisplay::Click() {
    if (m_config && !Calendar().CheckClaimedReward(m_config->rewardId))
        ClaimReward();
}

void DailyRewardDisplay::ClaimReward() {
    if (!m_config)
        return;
    // The reward is credited in the frame in which the claim is recorded, so that a quit cannot part the two.
    PresentReward(*m_config);
    if (m_effectShiny)
        m_effectShiny->Stop();
    if (m_effectScale)
        m_effectScale->Stop();
    Calendar().ClaimReward(m_config->rewardId);
}

// The claim is made in the callback handed to `Watch`, not here, so pressing the button alone
// credits nothing.
void DailyRewardDisplay::OnBtnShowAds() {
    Rewarded().Watch(*this, std::string(k_missedDailyPlacement), [this] { ClaimReward(); });
}

// ---------------------------------------------------------------------------------------------------------------------

void DailyRewardScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnBack", m_btnBack);
    fields.Required("uiTimerDayProgress", m_uiTimerDayProgress);
    fields.Optional("nextReward", m_nextReward);
    fields.Required("poolDailyRewardDisplays", m_poolDailyRewardDisplays);
    fields.Optional("contentScrollRect", m_contentScrollRect);
}

void DailyRewardScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnBack->OnClickEvent.Add(this, [] { UI().Show<IMainMenuScreen>(/*instantly=*/true); });
    m_uiTimerDayProgress->SetTimer(&Calendar().DailyTimer());
}

void DailyRewardScreen::Bind(bool openFromGameStart) {
    m_openFromGameStart = openFromGameStart;
    // An ordinary opening leaves the back button as it is. At game start it is hidden for one
    // second, so that the calendar is not dismissed the moment it appears.
    if (!openFromGameStart)
        return;
    m_btnBack->Object().SetActive(false);
    Start(ShowBackLater());
}

Sequence DailyRewardScreen::ShowBackLater() {
    co_await Seconds(1);
    m_btnBack->Object().SetActive(true);
}

void DailyRewardScreen::OnEnable() {
    ScreenBase::OnEnable();
    UpdateDisplays();
    UpdateUI();
    if (m_contentScrollRect)
        m_contentScrollRect->SetVerticalPosition(1);
    // The daily tasks are an optional system, so the screen checks for it before subscribing. A
    // change in their list rebuilds all the cards.
    if (Game::CoreHandle().Has<IDailyTasksSystem>())
        WhileEnabled(Game::CoreHandle().DailyTasksSystem().OnChangedListOfTasksEvent,
                     &DailyRewardScreen::ReInitializeDisplays);
    // Needed only for the row about the next reward, as the cards listen to this event themselves.
    Calendar().OnChangedListOfRewardEvent.Add(this, &DailyRewardScreen::UpdateUI);
    Game::CoreHandle().AudioManager().EnableMusicAudioMixerSfxEffects(true);
}

void DailyRewardScreen::OnDisable() {
    ScreenBase::OnDisable();
    m_openFromGameStart = false;
    if (!Game::HasCoreHandle() || World::Get().IsQuitting())
        return;
    // Every enable takes a fresh set of cards from the pool, so this one must be handed back or
    // the next opening would show the days twice.
    ReleaseTasksDisplays();
    Calendar().OnChangedListOfRewardEvent.RemoveAll(this);
}

void DailyRewardScreen::UpdateDisplays() {
    // The loop variable has to stay a reference: each card keeps the address of its day, and a
    // copy would be gone after its iteration. A day for which the pool yields no card is skipped.
    for (const DailyRewardConfig& day : Game::Config().dailyRewardMonthConfig->allDailyRewardConfig)
        if (auto* card = m_poolDailyRewardDisplays->Get<DailyRewardDisplay>())
            card->Bind(day);
}

// Releasing comes first so that the pool reuses the same cards and does not add a second set.
void DailyRewardScreen::ReInitializeDisplays() {
    ReleaseTasksDisplays();
    UpdateDisplays();
}

void DailyRewardScreen::ReleaseTasksDisplays() {
    m_poolDailyRewardDisplays->ReleaseAll();
}

// The row is hidden when the calendar's last day counts as missed and shown in every other state.
void DailyRewardScreen::UpdateUI() {
    // The timer keeps its own object shown while it runs; this row holds it with its caption.
    if (m_nextReward)
        m_nextReward->SetActive(Calendar().GetLastDayState() != DailyRewardDayState::Missed);
}

} // namespace game
