/*
 * Turns the command line into options and a script name, then plays that script against one
 * Driver. Parsing comes first and may end the program with its own exit code. The command groups
 * are then added before the first script line is read. A standard exception thrown while the
 * script plays travels up to main, which prints it and returns failure.
 */
#include <cstdlib>
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "tools/drive/commands.h"

using namespace tools;

namespace {

void AddDriveOptions(CLI::App& app, DriveOptions& options, std::string& script) {
    app.description("Plays Stormvale off screen from a script; see docs/drive.md.");
    app.add_option("script", script, "The script, or - for the standard input")->required();
    app.add_option("--seed", options.seed, "One seed gives one match");
    app.add_flag("--skip-tutorial", options.skipTutorial, "Start with a profile that is past its tutorial");
    app.add_flag("--keep-daily-reward", options.keepDailyReward,
                 "With --skip-tutorial, leave a due daily reward to be claimed in the game");
    app.add_flag("--render", options.render, "Draw every frame");
    app.add_flag("--real-time", options.realTime, "Follow the system's clock");
    app.add_flag("--window", options.window, "Play in a real window, in real time");
    app.add_option("--scene", options.scene, "Load this scene in place of the launcher");
    // One folder per use of the flag: otherwise, in `--assets extra run.txt`, the script's name
    // would be taken as a second folder.
    app.add_option("--assets", options.extraAssets, "Another folder of assets")->allow_extra_args(false);
    app.add_option("--record-audio", options.recordAudio, "Write what the game plays to this WAV file");
    app.add_flag_callback(
        "--verbose", [] { platform::SetConsoleLogLevel(platform::LogLevel::Info); }, "Show the whole log");
}

void RunScript(Driver& driver, std::istream& script, std::string_view name) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        // Skipped lines still count: after a remark and a blank line, a failing command is
        // reported as name:3.
        if (platform::IsBlank(line) || platform::Trim(line).starts_with('#'))
            continue;
        try {
            driver.Execute(line);
        } catch (const std::exception& error) {
            throw CommandError(fmt::format("{}:{}: {}: {}", name, number, platform::Trim(line), error.what()));
        }
    }
    // Reached only when no line has thrown, since the first failing command ends the loop.
    driver.Finish();
}

void Drive(DriveOptions options, const std::string& scriptName) {
    std::ifstream file(scriptName);
    // Checked before the Driver exists, so a mistyped path fails early. For "-" the unopened file
    // is ignored and std::cin is read instead.
    if (scriptName != "-" && !file)
        throw CommandError("cannot read " + scriptName);
    Driver driver(std::move(options));
    AddRunCommands(driver);
    AddInputCommands(driver);
    AddUiCommands(driver);
    AddMatchCommands(driver);
    AddServerCommands(driver);
    AddProgressCommands(driver);
    AddRewardCommands(driver);
    AddMenuCommands(driver);
    AddHostileCommands(driver);
    AddLayoutCommands(driver);
    RunScript(driver, scriptName == "-" ? std::cin : file, scriptName);
}

} // namespace

int main(int argc, char** argv) {
    // Set before parsing, so that the callback of --verbose can still override it.
    platform::SetConsoleLogLevel(platform::LogLevel::Warning);
    DriveOptions options;
    std::string script;
    const auto addMore = [&](CLI::App& app) { AddDriveOptions(app, options, script); };
    if (const std::optional<int> exitCode = program::ParseOptions(argc, argv, options.game, addMore))
        return *exitCode;
    try {
        Drive(std::move(options), script);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
