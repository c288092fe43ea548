#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/render/display_options.h"

namespace CLI {
class App;
}

namespace program {

/// What the command line says about a run of the game.
struct Options {
    std::filesystem::path settingsFile;
    /// Empty for the user's own folders.
    std::filesystem::path dataFolder;
    platform::DisplayOptions display{.title = "Stormvale"};
    std::string input;
    std::string language;
};

/// Answers the exit code when the program should not go on: after --help, --version or a mistake.
/// A tool adds its own options in `addMore`.
std::optional<int> ParseOptions(int argc, char** argv, Options& options,
                                const std::function<void(CLI::App&)>& addMore = {});

} // namespace program
