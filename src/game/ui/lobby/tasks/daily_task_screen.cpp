/*
 * Lists the day's tasks as pooled rows and pays for finished ones while drawing them. When the
 * screen is enabled it takes a row from the pool for each task in the profile and binds it;
 * binding first credits a finished task that has not paid yet, then fills in the row. A row keeps
 * just the task id and looks the record up again on each use, so the profile stays the one holder
 * of progress and paid flags. A sequence started at the same time compares the number of finished
 * tasks with the chest thresholds. Rows have to go back to the pool before the list is drawn
 * again.
 */
#include "game/ui/lobby/tasks/daily_task_screen.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/core/pools/game_object_pool.h"
#include "game/meta/api/daily_tasks_system.h"
#include "game/meta/api/resource_looks.h"
#include "game/meta/shortcuts.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/widgets/icon_mover.h"
#include "game/ui/framework/widgets/ui_timer.h"
#include "game/ui/match/api/match_screens.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

constexpr std::string_view k_rewardSource = "DailyTasksSystem";

IDailyTasksSystem& Tasks() {
    return Game::CoreHandle().DailyTasksSystem();
}

// Gives null for an id the configuration does not know, so callers check the result before they
// use it.
const TaskConfig* ConfigOf(std::string_view taskId) {
    return Game::Config().dailyTasksSystemConfig->TryGetTaskConfigById(taskId);
}

float PremiumMultiplier() {
    return meta::Remote().premMultQuestReward;
}

// Counts the first reward of the task and no other; a task without rewards is worth 0. Premium is
// read at the moment of the call, so the same task can be worth more after a purchase.
int RewardOf(const TaskConfig& config) {
    return config.rewards.empty() ? 0
                                  : TaskRewardAmount(config.rewards.front(), meta::HasPremium(), PremiumMultiplier());
}

std::string FloatText(float value) {
    return fmt::format("{}", value);
}

// Accepts an empty reference because some of the panels are optional in Describe.
void Show(const Ref<GameObject>& object, bool show) {
    if (object)
        object->SetActive(show);
}

} // namespace

// With a multiplier of 1.5 and an amount of 25, a premium player gets 37 (37.5 cut) and another
// player gets 25.
int TaskRewardAmount(const RewardData& reward, bool premium, float premiumMultiplier) {
    const float multiplier = premium ? premiumMultiplier : 1.0f;
    return static_cast<int>(multiplier * static_cast<float>(reward.amount));
}

// Flooring keeps an unfinished task from reading as finished: 9.8 of 10 shows as 9, not 10. The
// target is not rounded, so a target of 2.5 stays 2.5.
std::string TaskProgressText(float progress, float valueToComplete) {
    return FloatText(std::floor(progress)) + "/" + FloatText(valueToComplete);
}

// With the default rounding mode 2.5 becomes "+2" and 3.5 becomes "+4".
std::string TaskInGameProgressText(float gained) {
    return fmt::format("+{}", static_cast<int>(std::nearbyint(gained)));
}

// ---------------------------------------------------------------------------------------------------------------------

void DailyTaskItemDisplay::Describe(Fields& fields) {
    fields.Required("contentRootTransform", m_contentRootTransform);
    fields.Required("txtTaskDescription", m_txtTaskDescription);
    fields.Required("txtReward", m_txtReward);
    fields.Required("txtProgress", m_txtProgress);
    // The optional parts may be left out of a row's layout, so each use of these labels is guarded
    // by a check.
    fields.Optional("txtProgressMask", m_txtProgressMask);
    fields.Optional("txtTaskStatus", m_txtTaskStatus);
    fields.Optional("txtProgressInGame", m_txtProgressInGame);
    fields.Required("imgProgressBar", m_imgProgressBar);
    fields.Required("imgRewardIcon", m_imgRewardIcon);
    fields.Required("imgGoldRewardIcon", m_imgGoldRewardIcon);
    fields.Required("imgRubyRewardIcon", m_imgRubyRewardIcon);
    fields.Optional("btnClaimReward", m_btnClaimReward);
    fields.Required("btnGo", m_btnGo);
    fields.Required("btnPremiumUnlock", m_btnPremiumUnlock);
    fields.Required("questSimpleActivePanel", m_questSimpleActivePanel);
    fields.Required("questSimpleClaimedPanel", m_questSimpleClaimedPanel);
    fields.Required("questPremiumPanel", m_questPremiumPanel);
    fields.Required("questActiveCommonPanel", m_questActiveCommonPanel);
    fields.Optional("questNotClaimedCommonPanel", m_questNotClaimedCommonPanel);
    fields.Required("questClaimedCommonPanel", m_questClaimedCommonPanel);
    fields.Required("questPremiumLockedPanelPanel", m_questPremiumLockedPanelPanel);
}

void DailyTaskItemDisplay::OnCreate() {
    m_btnGo->OnClickEvent.Add(this, [] { UI().Show<IModeScreen>(/*instantly=*/false); });
    m_btnPremiumUnlock->OnClickEvent.Add(this,
                                         [] { UI().Show<IPremiumWindow>(/*instantly=*/true).Bind("quest_screen"); });
}

// Forgets the task, so that a disabled row finds no record and UpdateUI does nothing until the
// next Bind.
void DailyTaskItemDisplay::OnDisable() {
    m_taskId.clear();
}

RectTransform& DailyTaskItemDisplay::ContentRootTransform() const {
    return *m_contentRootTransform;
}

// Null while the row is unbound, and also when the bound id is no longer among the tasks. Callers
// treat both cases alike and leave.
TaskData* DailyTaskItemDisplay::Task() const {
    return m_taskId.empty() ? nullptr : Tasks().TryGetTaskDataById(m_taskId);
}

// Pays before it draws: UpdateUI picks the panels by the paid flag, so the other order would show
// a task just paid as still unclaimed.
DailyTaskItemDisplay& DailyTaskItemDisplay::Bind(const TaskData& task, bool isPremiumTask) {
    m_taskId = task.taskId;
    m_isPremiumTask = isPremiumTask;
    CheckRewardReceivedState();
    UpdateUI();
    return *this;
}

// Pays a finished task once. The paid flag makes later calls return early, so the row can be bound
// again after a purchase or a new list without a second credit.
void DailyTaskItemDisplay::CheckRewardReceivedState() {
    TaskData* task = Task();
    if (!task || !task->taskCompleted || task->taskRewardReceived)
        return;
    const TaskConfig* config = ConfigOf(task->taskId);
    // The flag stays unset here, so a task without a configured reward is not marked as paid and
    // is looked at again on the next Bind.
    if (!config || config->rewards.empty()) {
        LogWarning("Task {} has no reward to pay", task->taskId);
        return;
    }
    // Set before the balance changes, so whatever reacts to the new balance already finds the task
    // paid.
    task->taskRewardReceived = true;
    // The flag goes to the database with the payment, or a fetch of the profile would pay the task again.
    Profile().DailyTaskData.SendToDatabase(/*callSetEvent=*/false);
    meta::Resources().AddResource(config->rewards.front().resourceType, RewardOf(*config), k_rewardSource);
}

void DailyTaskItemDisplay::UpdateUI() {
    const TaskData* task = Task();
    if (!task)
        return;
    // Starts from all panels hidden, since a pooled row still has those of its last task. The code
    // below then only has to show what applies.
    for (const Ref<GameObject>* panel :
         {&m_questSimpleActivePanel, &m_questSimpleClaimedPanel, &m_questPremiumPanel, &m_questActiveCommonPanel,
          &m_questNotClaimedCommonPanel, &m_questClaimedCommonPanel, &m_questPremiumLockedPanelPanel})
        Show(*panel, false);
    const bool premium = meta::HasPremium();
    const TaskConfig* config = ConfigOf(task->taskId);
    if (!config) {
        LogWarning("Task {} is not in the configuration", task->taskId);
        return;
    }
    const float target = config->valueToComplete;
    // A target of zero or less counts as reached and fills the bar, which also avoids a division
    // by zero. Otherwise 4 of 10 gives 0.4.
    m_imgProgressBar->SetFillAmount(target > 0 ? task->taskValueProgress / target : 1.0f);
    m_txtTaskDescription->SetText(Translate(config->taskDescriptionKey, FloatText(target)));
    const std::string progress = TaskProgressText(task->taskValueProgress, target);
    m_txtProgress->SetPlainText(progress);
    if (m_txtProgressMask)
        m_txtProgressMask->SetPlainText(progress);
    // A task without rewards is treated as XP, which turns both currency icons off and leaves an
    // amount of 0.
    const EResourceType type = config->rewards.empty() ? EResourceType::XP : config->rewards.front().resourceType;
    m_imgGoldRewardIcon->Object().SetActive(type == EResourceType::Gold);
    m_imgRubyRewardIcon->Object().SetActive(type == EResourceType::Ruby);
    m_txtReward->SetPlainText(std::to_string(RewardOf(*config)));

    // The premium row has its own frame, with the lock over it for players without premium. For
    // them the panel of a task in progress stays hidden; with premium it shows until the task is
    // finished.
    if (m_isPremiumTask) {
        Show(m_questPremiumPanel, true);
        Show(m_questPremiumLockedPanelPanel, !premium);
        if (premium)
            Show(m_questActiveCommonPanel, !task->taskCompleted);
    } else {
        Show(m_questSimpleActivePanel, !task->taskRewardReceived);
        Show(m_questSimpleClaimedPanel, task->taskRewardReceived);
        Show(m_questActiveCommonPanel, !task->taskCompleted);
    }
    if (m_txtProgressInGame) {
        // A task with no entry for the match shows "+0".
        const TaskProgression* inGame = Tasks().GetInGameTaskProgressByTaskId(task->taskId);
        m_txtProgressInGame->SetPlainText(TaskInGameProgressText(inGame ? inGame->taskValueProgressInGame : 0));
    }
    // Shown for a task that is both finished and paid. An unfinished one keeps the panel hidden
    // from the reset above.
    if (task->taskCompleted)
        Show(m_questClaimedCommonPanel, task->taskRewardReceived);
}

void DailyTaskItemDisplay::ClaimReward() {
    TaskData* task = Task();
    if (!task)
        return;
    const TaskConfig* config = ConfigOf(task->taskId);
    if (!config || config->rewards.empty())
        return;
    if (auto* screen = UI().Get<DailyTaskScreen>())
        screen->ShowRewardAnimation(*config, m_imgRewardIcon->Object());
    meta::Resources().AddResource(config->rewards.front().resourceType, RewardOf(*config), k_rewardSource);
    task->taskRewardReceived = true;
    Profile().DailyTaskData.SendToDatabase(/*callSetEvent=*/false);
    if (m_txtTaskStatus)
        m_txtTaskStatus->SetPlainText(Translate("quest_banner_title"));
    UpdateUI();
}

// ---------------------------------------------------------------------------------------------------------------------

void DailyTaskScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnBack", m_btnBack);
    fields.Required("poolDailyTaskDisplaysItems", m_poolDailyTaskDisplaysItems);
    fields.Required("dayProgressBar", m_dayProgressBar);
    fields.Required("uiTimerDayProgress", m_uiTimerDayProgress);
    fields.Required("rtGoldCurrencyIconAchor", m_rtGoldCurrencyIconAchor);
    fields.Required("rtRubyCurrencyIconAchor", m_rtRubyCurrencyIconAchor);
    fields.Required("iconMover", m_iconMover);
    fields.Required("epicChestBigIcon", m_epicChestBigIcon);
    fields.Required("commonChestBigIcon", m_commonChestBigIcon);
}

void DailyTaskScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnBack->OnClickEvent.Add(this, [] { UI().Show<IMainMenuScreen>(/*instantly=*/true); });
    m_uiTimerDayProgress->SetTimer(&Tasks().DailyTasksTimer());
}

// Subscribes first and then draws once itself, so the rows are there without waiting for a change.
// Drawing only adds rows, and relies on OnDisable having emptied the list.
void DailyTaskScreen::OnEnable() {
    ScreenBase::OnEnable();
    // A change of premium alters the reward amounts and the lock on the first row, so the rows are
    // released and bound afresh.
    WhileEnabled(Profile().PremiumPurchased.OnChangedEvent, [this](bool) {
        ReleaseTasksDisplays();
        UpdateProgressBar();
        UpdateTaskDisplays();
    });
    WhileEnabled(Tasks().OnChangedListOfTasksEvent, &DailyTaskScreen::ReInitializeTasksDisplays);
    Tasks().SaveDailyTasksSeenTime();
    UpdateProgressBar();
    UpdateTaskDisplays();
    Start(CheckChestReward());
    Game::CoreHandle().AudioManager().EnableMusicAudioMixerSfxEffects(true);
}

// While the game is shutting down the rows are left where they are, as the pool and the services
// behind them may be going too.
void DailyTaskScreen::OnDisable() {
    ScreenBase::OnDisable();
    if (!Game::HasCoreHandle() || World::Get().IsQuitting())
        return;
    ReleaseTasksDisplays();
}

// The pool and the list are emptied together; the list holds plain pointers to rows that the pool
// may hand out again.
void DailyTaskScreen::ReleaseTasksDisplays() {
    m_poolDailyTaskDisplaysItems->ReleaseAll(false);
    m_dailyTasksDisplays.clear();
}

// Runs when the set of tasks changes. The seen time is saved again because the player has the new
// set in front of them.
void DailyTaskScreen::ReInitializeTasksDisplays() {
    ReleaseTasksDisplays();
    UpdateProgressBar();
    UpdateTaskDisplays();
    Tasks().SaveDailyTasksSeenTime();
}

void DailyTaskScreen::InitTasksDisplays() {
    UpdateProgressBar();
    UpdateTaskDisplays();
}

int DailyTaskScreen::HowMuchTaskComplete(const std::vector<TaskData>& tasks) {
    return static_cast<int>(std::ranges::count_if(tasks, &TaskData::taskCompleted));
}

// The total comes from the configuration, not from the length of the list: 3 finished with a total
// of 6 fills half. A total of zero leaves the bar empty.
void DailyTaskScreen::UpdateProgressBar() {
    const int total = Game::Config().dailyTasksSystemConfig->totalDailyTasksUI;
    const int done = HowMuchTaskComplete(Profile().DailyTaskData.Value().tasks);
    m_dayProgressBar->SetFillAmount(total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0);
}

// Appends to the rows already shown, so ReleaseTasksDisplays has to come first or each task would
// appear twice.
void DailyTaskScreen::UpdateTaskDisplays() {
    // Binding pays finished tasks, which does not add or remove any: the list stays as it is meanwhile.
    const std::vector<TaskData>& tasks = Profile().DailyTaskData.Value().tasks;
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (auto* row = m_poolDailyTaskDisplaysItems->Get<DailyTaskItemDisplay>()) {
            // The first task in the list is the premium one, so the order in the profile matters.
            row->Bind(tasks[i], /*isPremiumTask=*/i == 0);
            m_dailyTasksDisplays.push_back(row);
        }
    UpdateProgressBar();
}

// Shifts each row left by its index times the offset: with an offset of 15 the third row lands at
// -30.
void DailyTaskScreen::UpdateUITaskDisplays() {
    for (std::size_t i = 0; i < m_dailyTasksDisplays.size(); ++i)
        m_dailyTasksDisplays[i]->ContentRootTransform().SetAnchoredPosition(
            {-static_cast<float>(i) * static_cast<float>(m_offsetDayTaskContainer), 0});
}

// Shows the common chest until it has been given, and the epic one from then on.
void DailyTaskScreen::ShowNextChest() {
    const bool commonGiven = Profile().DailyTasksCommonChestGiven.Value();
    m_epicChestBigIcon->SetActive(commonGiven);
    m_commonChestBigIcon->SetActive(!commonGiven);
}

// Gives at most one chest of each kind, the common one first. With six tasks finished and neither
// given, the common chest opens, the sequence waits for its window to close, and then the epic one
// opens.
Sequence DailyTaskScreen::CheckChestReward() {
    ShowNextChest();
    co_await Seconds(1);
    UserProfile& profile = Profile();
    // Counted after the pause and used for both chests; a task finished while the reward window is
    // open waits for the next check.
    const int count = HowMuchTaskComplete(profile.DailyTaskData.Value().tasks);
    // Each flag is written before its chest shows, so that leaving meanwhile never gives a chest twice.
    if (!profile.DailyTasksCommonChestGiven.Value() && count > 2) {
        profile.DailyTasksCommonChestGiven.SetValue(true);
        UI().Show<IRewardWindow>(/*instantly=*/true).RewardManager().OpenChestQueue(ERarityType::Common);
    }
    co_await UI().ComponentOf<IRewardWindow>().WaitForEndClosing();
    // More than 5 means the sixth finished task, as more than 2 above means the third.
    if (!profile.DailyTasksEpicChestGiven.Value() && count > 5) {
        profile.DailyTasksEpicChestGiven.SetValue(true);
        UI().Show<IRewardWindow>(/*instantly=*/true).RewardManager().OpenChestQueue(ERarityType::Epic);
    }
    // The flags may have changed since the first call, so the big icon is brought up to date.
    ShowNextChest();
}

Sequence DailyTaskScreen::IEShowRewardAnimation(const TaskConfig* task, Ref<const Transform> start) {
    co_await Seconds(0.1);
    // The start is tested after the pause, because the row's icon can be gone by then.
    if (task->rewards.empty() || !start)
        co_return;
    const RewardData& reward = task->rewards.front();
    // There are two landing points: gold flies to its own, and any other resource to the ruby one.
    const Transform& landing =
        reward.resourceType == EResourceType::Gold ? *m_rtGoldCurrencyIconAchor : *m_rtRubyCurrencyIconAchor;
    m_iconMover->ShowAndMoveResourceIcons(*start, landing,
                                          Game::Config().userResourcesConfig->GetResourceIcon(reward.resourceType),
                                          reward.amount, 0, false);
}

void DailyTaskScreen::ShowRewardAnimation(const TaskConfig& task, const Transform& start) {
    Start(IEShowRewardAnimation(&task, &start));
}

} // namespace game
