#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/meta/api/daily_tasks_config.h"
#include "game/profile/api/user_profile.h"
#include "tools/drive/commands.h"

namespace tools {

using namespace game;

namespace {

/// `progress xp N` sets the player's experience; `progress battles N` the matches played, which decide how well bots
/// play against the player; `progress task I` finishes the daily task at that place.
void SetProgress(Driver&, Arguments& arguments) {
    if (!Game::HasCoreHandle())
        throw CommandError("the game has not started");
    UserProfile& profile = Profile();
    const std::string_view what = arguments.Word();
    if (what == "xp") {
        profile.Exp.Set(arguments.Number());
        return;
    }
    if (what == "battles") {
        const int battles = RoundToInt(arguments.Number());
        for (ObservableValueBackend<int>* count : {&profile.TotalBattles, &profile.TotalBattlesCompleted})
            count->Set(battles);
        return;
    }
    if (what != "task")
        throw CommandError("expected xp, battles or task");
    const auto index = static_cast<std::size_t>(arguments.Number());
    std::vector<TaskData>& tasks = profile.DailyTaskData.Edit().tasks;
    if (index >= tasks.size())
        throw CommandError(fmt::format("there are {} daily tasks", tasks.size()));
    TaskData& task = tasks[index];
    const TaskConfig* config = Game::Config().dailyTasksSystemConfig->TryGetTaskConfigById(task.taskId);
    task.taskValueProgress = config ? config->valueToComplete : 1;
    task.taskCompleted = true;
    profile.DailyTaskData.SendToDatabase();
}

} // namespace

void AddProgressCommands(Driver& driver) {
    driver.AddCommand("progress", SetProgress);
}

} // namespace tools
