/*
 * Reads the options, sets up the services and the world, and runs the game until it quits; a
 * standard exception on the way becomes a message on stderr and a failing exit code.
 */
#include <cstdio>
#include <cstdlib>

#include "game/module.h"
#include "platform/audio/module.h"
#include "platform/base/crypto.h"
#include "platform/device/folders.h"
#include "platform/engine/engine.h"
#include "platform/render/display.h"
#include "program/wiring.h"

using namespace platform;

namespace {

void Play(const program::Options& options) {
    const SystemClock clock;
    // Locals are destroyed in reverse order: the world goes before the wiring, and the clock it
    // was given outlasts both.
    program::Wiring wiring;
    World world(clock, {.seed = SecureRandomSeed()});
    wiring.SetUp(options);

    SetConsoleLogLevel(LogLevel::Warning);
    OpenLogFile(Service<Folders>().Data() / "stormvale.log");
    InstallService<Display>(options.display);
    OpenAudioDevice();
    QuitOnSignals();

    game::LaunchGame();
    RunUntilQuit();
}

} // namespace

int main(int argc, char** argv) {
    program::Options options;
    if (const std::optional<int> exitCode = program::ParseOptions(argc, argv, options))
        return *exitCode;
    try {
        Play(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "Stormvale cannot run: {}\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
