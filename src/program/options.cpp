/*
 * Fills the options from the command line with CLI11 and tells the caller whether to stop. Values
 * are checked during the parse, and mistakes, --help and --version alike arrive as a
 * CLI::ParseError that becomes the exit code. Options that are not given keep what the caller put
 * in them.
 */
#include "program/options.h"

#include <CLI/CLI.hpp>

#include "platform/base/text.h"
#include "platform/base/version.h"

namespace program {
namespace {

constexpr std::int64_t k_smallestSide = 200;
constexpr std::int64_t k_largestSide = 8192;

void ReadSize(const std::string& text, platform::DisplayOptions& display) {
    const std::vector<std::string_view> sides = platform::Split(text, 'x');
    const auto side = [&](std::size_t index) {
        // A wrong count of sides or an unreadable number becomes 0, which is below the smallest
        // side, so one check covers every mistake: 1280x720 passes, while 1280 and 100x720 are
        // refused.
        const std::int64_t pixels = sides.size() == 2 ? platform::ParseInteger(sides[index]).value_or(0) : 0;
        if (pixels < k_smallestSide || pixels > k_largestSide)
            throw CLI::ValidationError("--size", "expected a size such as 1280x720");
        return static_cast<int>(pixels);
    };
    display.width = side(0);
    display.height = side(1);
}

} // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& options,
                                const std::function<void(CLI::App&)>& addMore) {
    CLI::App app("Stormvale: drop in, loot, build, and be the last one standing.");
    app.set_version_flag("--version", "Stormvale " + std::string(platform::ProgramVersion()));
    app.add_option("--settings", options.settingsFile, "Settings, such as a hosted server's client.yaml")
        ->check(CLI::ExistingFile);
    app.add_option("--data-dir", options.dataFolder, "Where this player's files are kept");
    // ReadSize runs within the parse, so its ValidationError, a kind of ParseError, reaches the
    // catch below.
    app.add_option_function<std::string>(
           "--size", [&](const std::string& text) { ReadSize(text, options.display); }, "The window's size")
        ->type_name("WxH");
    app.add_flag("--fullscreen", options.display.fullscreen, "Fill the screen");
    app.add_option("--input", options.input, "The controls to start with")->check(CLI::IsMember({"keyboard", "touch"}));
    app.add_option("--language", options.language, "The language of the texts")
        ->check(CLI::IsMember({"en", "es", "pt", "id", "hi"}));
    // Must come before the parse, which would otherwise reject a tool's options as unknown.
    if (addMore)
        addMore(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Prints the help, version or error text, and gives 0 for the first two.
        return app.exit(error);
    }
    return std::nullopt;
}

} // namespace program
