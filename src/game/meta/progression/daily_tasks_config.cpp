/*
 * Loads the lists of daily, weekly and quest tasks and makes each task findable by id. Describe
 * reads the fields first; OnLoaded then sets each task's type, completes the quest ids and fills
 * m_tasksById. Lookups give results only after that second step. The index points into the lists
 * themselves, so they must not grow or be replaced afterwards.
 */
#include "game/meta/api/daily_tasks_config.h"

#include "game/app/api/localization.h"

namespace game {

std::string TaskConfig::TaskDescriptionLocalized() const {
    return Translate(taskDescriptionKey);
}

void TaskConfig::Describe(Fields& fields) {
    fields.Required("taskId", taskId);
    // Set before the optional read, so a key in the data replaces it. The task "win" gets
    // "quest_win", without the type's name, which OnLoaded adds to the id later.
    taskDescriptionKey = taskDescriptionKey.empty() ? "quest_" + taskId : taskDescriptionKey;
    fields.Optional("taskDescriptionKey", taskDescriptionKey);
    fields.Required("fromActions", fromActions);
    fields.Required("valueToComplete", valueToComplete);
    fields.Required("rewards", rewards);
    fields.Optional("ignoredActionModificators", ignoredActionModificators);
    fields.Optional("variableObservedId", variableObservedId);
}

void DailyTasksSystemConfig::Describe(Fields& fields) {
    fields.Optional("allDayTasks", allDayTasks);
    fields.Optional("allWeekTasks", allWeekTasks);
    fields.Optional("allEasyQuests", allEasyQuests);
    fields.Optional("allMediumQuests", allMediumQuests);
    fields.Optional("allHardQuests", allHardQuests);
    fields.Optional("totalHoursToUpdateDailyTasks", totalHoursToUpdateDailyTasks, k_positive);
    fields.Optional("totalHoursToUpdateWeekTasks", totalHoursToUpdateWeekTasks, k_positive);
    // Tests the final values, so it also covers a period that the data leaves out.
    fields.Check(totalHoursToUpdateDailyTasks > 0 && totalHoursToUpdateWeekTasks > 0, "a period has a length");
    fields.Optional("totalDailyTasksUI", totalDailyTasksUI);
    fields.Optional("totalWeekTasksUI", totalWeekTasksUI);
    fields.Optional("totalEasyQuests", totalEasyQuests);
    fields.Optional("totalMediumQuests", totalMediumQuests);
    fields.Optional("totalHardQuests", totalHardQuests);
    fields.Optional("countrubiesCompletingDailyQuests", countrubiesCompletingDailyQuests, k_notNegative);
    fields.Optional("countrubiesCompletingWeeklyQuests", countrubiesCompletingWeeklyQuests, k_notNegative);
}

void DailyTasksSystemConfig::OnLoaded() {
    const auto index = [this](std::vector<TaskConfig>& tasks, TypeTask type) {
        for (TaskConfig& task : tasks) {
            task.type = type;
            // Relies on the order of TypeTask: types from DailyEasy on get their name added to the
            // id. The same id can thus stand in the easy and the hard list without a clash. This
            // must come before the id is indexed, and must run just once per task.
            if (type >= TypeTask::DailyEasy)
                task.taskId += EnumName(type);
            if (!m_tasksById.emplace(task.taskId, &task).second)
                throw DataError(fmt::format("the task '{}' is listed twice", task.taskId));
        }
    };
    index(allDayTasks, TypeTask::Daily);
    index(allWeekTasks, TypeTask::Weekly);
    index(allEasyQuests, TypeTask::DailyEasy);
    index(allMediumQuests, TypeTask::DailyMedium);
    index(allHardQuests, TypeTask::DailyHard);
}

// Expects the completed id, with the type's name for quests. An unknown id gives null.
const TaskConfig* DailyTasksSystemConfig::TryGetTaskConfigById(std::string_view id) const {
    const auto found = m_tasksById.find(id);
    return found == m_tasksById.end() ? nullptr : found->second;
}

} // namespace game
