#pragma once

#include "game/data/api/game_action_data.h"
#include "game/meta/api/user_resources_controller.h"

namespace game {

enum class TypeTask { None = -1, Daily, Weekly, DailyEasy, DailyMedium, DailyHard };
ENUM_NAMES(TypeTask, None, Daily, Weekly, DailyEasy, DailyMedium, DailyHard);

struct TaskConfig {
    /// "quest_" and the authored id, unless it is authored itself. The text does not name the target.
    std::string taskDescriptionKey;
    /// As the profile stores it: in the three daily pools, the type's name is appended to the authored id.
    std::string taskId;
    /// That of the list in which it stands.
    TypeTask type = TypeTask::None;
    std::vector<const GameActionUniversalDataConfig*> fromActions;
    bool ignoredActionModificators = false;
    float valueToComplete = 1;
    /// An action that carries this number counts for that much, instead of 1.
    VariableId variableObservedId = VariableId::None;
    std::vector<RewardData> rewards;

    std::string TaskDescriptionLocalized() const;

    void Describe(Fields& fields);
};

struct DailyTasksSystemConfig final : DataAsset {
    /// Known by id, but never drawn.
    std::vector<TaskConfig> allDayTasks;
    std::vector<TaskConfig> allWeekTasks;
    std::vector<TaskConfig> allEasyQuests;
    std::vector<TaskConfig> allMediumQuests;
    std::vector<TaskConfig> allHardQuests;
    double totalHoursToUpdateDailyTasks = 24;
    double totalHoursToUpdateWeekTasks = 168;
    /// What the task screen's bar divides by.
    int totalDailyTasksUI = 0;
    // How many are drawn.
    int totalWeekTasksUI = 0;
    int totalEasyQuests = 0;
    int totalMediumQuests = 0;
    int totalHardQuests = 0;
    int countrubiesCompletingDailyQuests = 0;
    int countrubiesCompletingWeeklyQuests = 0;

    const TaskConfig* TryGetTaskConfigById(std::string_view id) const;

    void Describe(Fields& fields) override;
    void OnLoaded() override;

private:
    TextMap<const TaskConfig*> m_tasksById;
};

using ITaskConfig = const TaskConfig;
using IDailyTasksSystemConfig = const DailyTasksSystemConfig;

} // namespace game
