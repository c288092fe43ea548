/*
 * Keeps the daily and weekly task lists in the profile, redraws them from config pools when their
 * period has run out, and advances the daily list from game actions. Each list has a timer that
 * completes into a check method, which replaces a due list and then starts the timer for the
 * current period. A profile change stops the timers and runs the checks again on the new data.
 * Daily progress is kept twice: in the profile's TaskData, and in m_progression, which lasts until
 * ClearTaskProgressionInGame empties it.
 */
#include "game/meta/progression/daily_tasks_system.h"

#include "game/app/api/localization.h"
#include "game/backend/api/notification_manager.h"
#include "game/data/api/game_actions_listener.h"
#include "game/meta/progression/counted_actions.h"
#include "game/meta/shortcuts.h"

namespace game {
namespace {

using Tasks = std::vector<const TaskConfig*>;

constexpr int k_reminderVariants = 3;

/// Adds up to `count` tasks of the pool, none of which reads like one that was drawn from an earlier pool.
void Draw(Tasks& drawn, const std::vector<TaskConfig>& pool, int count) {
    Tasks candidates;
    // The comparison is on localized text, so tasks with different ids but the same wording are
    // still kept from being drawn out of two pools.
    for (const TaskConfig& task : pool)
        if (!FindRecord(drawn, &TaskConfig::TaskDescriptionLocalized, task.TaskDescriptionLocalized()))
            candidates.push_back(&task);
    Rng().Shuffle(candidates);
    // A pool with too few candidates gives what it has: a count of 3 with 2 candidates adds 2.
    std::copy_n(candidates.begin(), std::min<std::ptrdiff_t>(count, std::ssize(candidates)), std::back_inserter(drawn));
}

void ScheduleReminder(std::string_view frequency, Ticks delay) {
    if (!Game::CoreHandle().Session().Settings.PushNotifications.Value())
        return;
    // Keys count from 1, as in daily_push_title_1. Title and text share one variant so that they
    // belong together.
    const int variant = 1 + Rng().Index(k_reminderVariants);
    NotificationManager::Instance().SendNotification({Translate(fmt::format("{}_push_title_{}", frequency, variant)),
                                                      Translate(fmt::format("{}_push_text_{}", frequency, variant)),
                                                      delay, "icon_1", "icon_0"});
}

/// One of the two lists of the profile, with its period.
struct TaskList {
    // Both are references into the profile, so after Replace the caller's End() already uses the
    // new start time.
    ObservableValueBackend<DailySystemTasksData>& data;
    ObservableValueBackend<Ticks>& given;
    double hours;
    std::string_view frequency;

    Ticks End() const { return given.Value() + static_cast<Ticks>(hours * k_ticksPerHour); }
    // An empty list is due whatever its start time, so a profile without tasks gets some at the
    // first check.
    bool IsDue() const { return End() <= meta::Now() || data.Value().tasks.empty(); }

    void Replace(const Tasks& drawn) const {
        DailySystemTasksData fresh;
        for (const TaskConfig* task : drawn)
            fresh.tasks.push_back({task->taskId});
        // Must come before the reminder, because End() is measured from this value. With 24 hours
        // the delay is 24 * k_ticksPerHour.
        given.Set(meta::Now());
        data.Set(std::move(fresh));
        ScheduleReminder(frequency, End() - given.Value());
    }
};

/// How far an action, with its modifiers, takes a task.
float ProgressOf(const TaskConfig& task, const GameActionData& action) {
    // A match is worth 1 unless a bound variable carries the id that the task observes; if both
    // do, the float wins. Two matches with a value of 5 make 10.
    float each = 1;
    if (action.variableInt.IsBound() && action.variableInt.id == task.variableObservedId)
        each = static_cast<float>(action.variableInt.value);
    if (action.variableFloat.IsBound() && action.variableFloat.id == task.variableObservedId)
        each = action.variableFloat.value;
    float progress = each * static_cast<float>(CountMatches(task.fromActions, action));
    // Modifiers are actions too, so the recursion also reaches the modifiers of modifiers.
    if (!task.ignoredActionModificators)
        for (const GameActionData& modifier : action.ModificatorsBuffer())
            progress += ProgressOf(task, modifier);
    return progress;
}

} // namespace

DailyTasksSystem::DailyTasksSystem()
    : m_config(*Game::Config().dailyTasksSystemConfig),
      m_dailyTimer(meta::SyncedClock()),
      m_weeklyTimer(meta::SyncedClock()) {
    Game::CoreHandle().GameActionsListener().OnReceivedGameActionDataEvent.Add(
        this, &DailyTasksSystem::OnReceivedGameActionData);
    // A timer's start and end come from the profile, so it is stopped while the profile changes
    // and set again by its check afterwards.
    const auto run = [this](SyncTimer& timer, void (DailyTasksSystem::*check)()) {
        timer.OnCompletedEvent.Add(this, check);
        Profile().OnProfileChangeStartedEvent.Add(&timer, &SyncTimer::Stop);
        Profile().OnProfileChangeCompletedEvent.Add(this, check);
        (this->*check)();
    };
    run(m_weeklyTimer, &DailyTasksSystem::CheckTimeWeeklyTasks);
    run(m_dailyTimer, &DailyTasksSystem::CheckTimeDailyTasks);
}

void DailyTasksSystem::CheckTimeDailyTasks() {
    UserProfile& profile = Profile();
    const TaskList list{profile.DailyTaskData, profile.TimeDailyTasksGiven, m_config.totalHoursToUpdateDailyTasks,
                        "daily"};
    if (list.IsDue()) {
        Tasks drawn;
        Draw(drawn, m_config.allEasyQuests, m_config.totalEasyQuests);
        Draw(drawn, m_config.allMediumQuests, m_config.totalMediumQuests);
        Draw(drawn, m_config.allHardQuests, m_config.totalHardQuests);
        list.Replace(drawn);
        profile.DailyTasksCommonChestGiven.Set(false);
        profile.DailyTasksEpicChestGiven.Set(false);
        OnChangedListOfTasksEvent();
    }
    m_dailyTimer.Start(list.given.Value(), list.End());
}

void DailyTasksSystem::CheckTimeWeeklyTasks() {
    const TaskList list{Profile().WeekTaskData, Profile().TimeWeekTasksGiven, m_config.totalHoursToUpdateWeekTasks,
                        "weekly"};
    if (list.IsDue()) {
        Tasks drawn;
        Draw(drawn, m_config.allWeekTasks, m_config.totalWeekTasksUI);
        list.Replace(drawn);
        OnChangedListOfTasksEvent();
    }
    m_weeklyTimer.Start(list.given.Value(), list.End());
}

void DailyTasksSystem::OnReceivedGameActionData(const GameActionData& action) {
    if (!CountsForProgress(action))
        return;
    std::vector<TaskData>& tasks = Profile().DailyTaskData.Edit().tasks;
    // Without premium the task in slot 0 is passed over and gains nothing.
    for (std::size_t i = meta::HasPremium() ? 0 : 1; i < tasks.size(); ++i) {
        const TaskConfig* task = m_config.TryGetTaskConfigById(tasks[i].taskId);
        // An unknown id or an already rewarded task yields 0, so Advance is not reached with a
        // null config.
        if (const float amount = task && !tasks[i].taskRewardReceived ? ProgressOf(*task, action) : 0; amount > 0)
            Advance(*task, tasks[i], amount);
    }
}

void DailyTasksSystem::Advance(const TaskConfig& task, TaskData& stored, float amount) {
    TaskProgression* inMatch = FindRecord(m_progression, &TaskProgression::taskConfig, &task);
    if (!inMatch)
        inMatch = &m_progression.emplace_back(&task);
    inMatch->taskValueProgressInGame = std::min(inMatch->taskValueProgressInGame + amount, task.valueToComplete);

    stored.taskValueProgress = std::min(stored.taskValueProgress + amount, task.valueToComplete);
    // std::min returns valueToComplete itself once the goal is met, so exact float equality works:
    // 8 + 5 with a goal of 10 stores 10. The exchange raises the event once per stored task.
    if (stored.taskValueProgress == task.valueToComplete && !std::exchange(stored.taskCompleted, true))
        OnCompletedTaskEvent(task);
}

TaskData* DailyTasksSystem::TryGetTaskDataById(std::string_view taskId) const {
    // A daily task wins if both lists hold the id. The result points into the profile's list, so
    // do not keep it across a redraw.
    TaskData* daily = FindRecord(Profile().DailyTaskData.Edit().tasks, &TaskData::taskId, taskId);
    return daily ? daily : FindRecord(Profile().WeekTaskData.Edit().tasks, &TaskData::taskId, taskId);
}

const TaskProgression* DailyTasksSystem::GetInGameTaskProgressByTaskId(std::string_view taskId) const {
    // An unknown id gives a null config, which no record holds, so the result is null as well.
    return FindRecord(m_progression, &TaskProgression::taskConfig, m_config.TryGetTaskConfigById(taskId));
}

void DailyTasksSystem::SaveDailyTasksSeenTime() {
    Profile().TimeWhenDailyTasksSeen.SetValue(meta::Now());
}

bool DailyTasksSystem::IsDailyTasksAlertNeeded() const {
    return Profile().TimeWhenDailyTasksSeen.Value() < Profile().TimeDailyTasksGiven.Value();
}

} // namespace game
