#pragma once

#include "game/meta/api/daily_tasks_config.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/lobby/api/lobby_screens.h"

namespace platform {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace platform

namespace game {

class GameObjectPool;
class IconMover;
class UITimer;
struct TaskData;

/// What a task pays: the premium multiplier applies, and the fraction is dropped.
int TaskRewardAmount(const RewardData& reward, bool premium, float premiumMultiplier);
/// "4/10": the progress floored, the target as it stands.
std::string TaskProgressText(float progress, float valueToComplete);
/// "+3" for what the task gained in the match, rounded half to even.
std::string TaskInGameProgressText(float gained);

/// One daily task: its text, progress and reward. Binding a finished task that has not paid pays it.
class DailyTaskItemDisplay final : public Component {
public:
    DailyTaskItemDisplay& Bind(const TaskData& task, bool isPremiumTask);
    void CheckRewardReceivedState();
    void UpdateUI();
    /// Credits the reward whatever it was before; nothing in the game wires it.
    void ClaimReward();

    RectTransform& ContentRootTransform() const;
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    TaskData* Task() const;

    Ref<RectTransform> m_contentRootTransform;
    Ref<Label> m_txtTaskDescription;
    Ref<Label> m_txtReward;
    Ref<Label> m_txtProgress;
    Ref<Label> m_txtProgressMask;
    Ref<Label> m_txtTaskStatus;
    Ref<Label> m_txtProgressInGame;
    Ref<Image> m_imgProgressBar;
    Ref<Image> m_imgRewardIcon;
    Ref<Image> m_imgGoldRewardIcon;
    Ref<Image> m_imgRubyRewardIcon;
    Ref<Button> m_btnClaimReward;
    Ref<Button> m_btnGo;
    Ref<Button> m_btnPremiumUnlock;
    Ref<GameObject> m_questSimpleActivePanel;
    Ref<GameObject> m_questSimpleClaimedPanel;
    Ref<GameObject> m_questPremiumPanel;
    Ref<GameObject> m_questActiveCommonPanel;
    Ref<GameObject> m_questNotClaimedCommonPanel;
    Ref<GameObject> m_questClaimedCommonPanel;
    Ref<GameObject> m_questPremiumLockedPanelPanel;

    // The profile's record is found again each time: a new set or an account switch replaces the list.
    std::string m_taskId;
    bool m_isPremiumTask = false;
};

/// The day's tasks, the time to the next set, and the two chests that three and six finished tasks earn.
class DailyTaskScreen final : public ScreenBase, public IDailyTaskScreen {
public:
    void ReleaseTasksDisplays();
    void ReInitializeTasksDisplays();
    void InitTasksDisplays();
    void UpdateProgressBar();
    void UpdateTaskDisplays();
    void UpdateUITaskDisplays();
    static int HowMuchTaskComplete(const std::vector<TaskData>& tasks);
    Sequence CheckChestReward();
    /// The task is an asset, which outlives the animation; the start may not.
    Sequence IEShowRewardAnimation(const TaskConfig* task, Ref<const Transform> start);
    void ShowRewardAnimation(const TaskConfig& task, const Transform& start);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void ShowNextChest();

    Ref<Button> m_btnBack;
    Ref<GameObjectPool> m_poolDailyTaskDisplaysItems;
    Ref<Image> m_dayProgressBar;
    Ref<UITimer> m_uiTimerDayProgress;
    Ref<Transform> m_rtGoldCurrencyIconAchor;
    Ref<Transform> m_rtRubyCurrencyIconAchor;
    Ref<IconMover> m_iconMover;
    Ref<GameObject> m_epicChestBigIcon;
    Ref<GameObject> m_commonChestBigIcon;

    int m_offsetDayTaskContainer = 15;
    std::vector<DailyTaskItemDisplay*> m_dailyTasksDisplays;
};

} // namespace game
