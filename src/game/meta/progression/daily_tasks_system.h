/*
 * Declares the task system behind IDailyTasksSystem: callers read timers and progress through it,
 * while the checks and the action handler stay private because the constructor binds them to
 * events.
 */
#pragma once

#include "game/meta/api/daily_tasks_system.h"

namespace game {

class DailyTasksSystem final : public IDailyTasksSystem {
public:
    DailyTasksSystem();

    SyncTimer& DailyTasksTimer() override { return m_dailyTimer; }
    SyncTimer& WeeklyTasksTimer() override { return m_weeklyTimer; }
    TaskData* TryGetTaskDataById(std::string_view taskId) const override;

    const std::vector<TaskProgression>& AllTaskProgression() const override { return m_progression; }
    const TaskProgression* GetInGameTaskProgressByTaskId(std::string_view taskId) const override;
    void ClearTaskProgressionInGame() override { m_progression.clear(); }

    void SaveDailyTasksSeenTime() override;
    bool IsDailyTasksAlertNeeded() const override;

private:
    void CheckTimeDailyTasks();
    void CheckTimeWeeklyTasks();
    void OnReceivedGameActionData(const GameActionData& action);
    void Advance(const TaskConfig& task, TaskData& stored, float amount);

    // Refers to the game's config, which must outlive this object.
    const DailyTasksSystemConfig& m_config;
    SyncTimer m_dailyTimer;
    SyncTimer m_weeklyTimer;
    // One record per task that advanced since the last clear. Growth or clearing invalidates
    // pointers handed out by GetInGameTaskProgressByTaskId.
    std::vector<TaskProgression> m_progression;
};

} // namespace game
