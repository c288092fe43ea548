#pragma once

#include "game/core/time/sync_timer.h"
#include "game/meta/api/daily_tasks_config.h"
#include "game/profile/api/profile_records.h"

namespace game {

/// How far a task came in the current match.
struct TaskProgression {
    const TaskConfig* taskConfig = nullptr;
    float taskValueProgressInGame = 0;
};

/// Draws the daily and weekly tasks, and advances the daily ones. The first daily task is for premium players.
class IDailyTasksSystem : public Tracked {
public:
    Event<> OnChangedListOfTasksEvent;
    Event<const TaskConfig&> OnCompletedTaskEvent;

    /// To the next draw.
    virtual SyncTimer& DailyTasksTimer() = 0;
    virtual SyncTimer& WeeklyTasksTimer() = 0;
    /// The stored state of a task of either list. A draw or an account switch ends it: do not keep it.
    virtual TaskData* TryGetTaskDataById(std::string_view taskId) const = 0;

    virtual const std::vector<TaskProgression>& AllTaskProgression() const = 0;
    virtual const TaskProgression* GetInGameTaskProgressByTaskId(std::string_view taskId) const = 0;
    virtual void ClearTaskProgressionInGame() = 0;

    virtual void SaveDailyTasksSeenTime() = 0;
    /// Whether a set was drawn since the player last looked.
    virtual bool IsDailyTasksAlertNeeded() const = 0;

    static bool CheckCompletionTasks(const std::vector<TaskData>& tasks) {
        return std::ranges::all_of(tasks, &TaskData::taskCompleted);
    }
};

} // namespace game
