#pragma once

#include "game/meta/api/daily_reward_config.h"
#include "game/meta/api/daily_reward_system.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/lobby/api/lobby_screens.h"

namespace platform {
class Button;
class Image;
class Label;
class ScrollView;
class ShineEffect;
} // namespace platform

namespace game {

class AlertNotification;
class GameObjectPool;
class UITimer;
class UITweenScale;

/// "+500" for gold and rubies, "x2" for chests.
std::string DailyRewardAmountText(const DailyRewardData& reward);

/// One day of the calendar: missed, due, claimed or still to come.
class DailyRewardDisplay final : public Component {
public:
    DailyRewardDisplay& Bind(const DailyRewardConfig& day);
    void UpdateUI();
    /// Claims the day unless it has been received.
    void Click();
    /// Presents and credits the day's reward, then records the claim.
    void ClaimReward();
    /// A missed day is claimed after an advertisement.
    void OnBtnShowAds();

    DailyRewardDayState DayState() const { return m_dayState; }
    bool IsClaimed() const { return m_claimedState; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<GameObject> m_panelRewardMissed;
    Ref<GameObject> m_panelRewardReceived;
    Ref<GameObject> m_panelRewardAvailable;
    Ref<GameObject> m_panelRewardUnavailable;
    Ref<Image> m_iconReward;
    Ref<Image> m_displayBackground;
    Ref<Label> m_txtDay;
    Ref<Label> m_txtRewardCount;
    Ref<Label> m_txtRewardBigCount;
    Ref<Button> m_btnClick;
    Ref<Button> m_btnShowAds;
    Ref<AlertNotification> m_alertNotification;
    Ref<ShineEffect> m_effectShiny;
    Ref<UITweenScale> m_effectScale;

    const DailyRewardConfig* m_config = nullptr;
    DailyRewardDayState m_dayState = DailyRewardDayState::Future;
    bool m_claimedState = false;
};

/// The login calendar: a card for each day and the time until the next.
class DailyRewardScreen final : public ScreenBase, public IDailyRewardScreen {
public:
    /// From the lobby's start the way back shows only after a second.
    void Bind(bool openFromGameStart) override;
    void UpdateDisplays();
    void ReInitializeDisplays();
    void ReleaseTasksDisplays();
    void UpdateUI();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    Sequence ShowBackLater();

    Ref<Button> m_btnBack;
    Ref<UITimer> m_uiTimerDayProgress;
    Ref<GameObject> m_nextReward;
    Ref<GameObjectPool> m_poolDailyRewardDisplays;
    Ref<ScrollView> m_contentScrollRect;
    bool m_openFromGameStart = false;
};

} // namespace game
