#include <filesystem>

#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "platform/device/system_info.h"
#include "platform/render/display.h"
#include "tools/drive/commands.h"

namespace tools {

using namespace platform;

namespace {

constexpr double k_secondsToStart = 10;

void Shot(Driver& driver, Arguments& arguments) {
    // Skeletons are posed only once they have been seen.
    Display& display = driver.GetDisplay();
    display.DrawFrame();
    driver.RunFrame();
    SavePng(display.Screenshot(), arguments.Rest());
}

void SetGraphics(Driver& driver, Arguments& arguments) {
    const std::string_view name = arguments.Word();
    const std::optional<game::QualityType> quality = ParseEnum<game::QualityType>(name);
    if (!quality)
        throw CommandError(fmt::format("no graphics preset '{}'", name));
    driver.RunUntil([] { return game::Game::HasCoreHandle() && game::Game::CoreHandle().Has<game::Session>(); },
                    k_secondsToStart, "the game's settings");
    game::Game::CoreHandle().Session().Settings.GraphicsQuality.Set(*quality);
}

// The figures of the frame drawn last, against a bar.
void Budget(Driver& driver, Arguments& arguments) {
    const auto drawCalls = static_cast<int>(arguments.Number());
    const auto triangles = static_cast<int>(arguments.Number());
    Display& display = driver.GetDisplay();
    display.DrawFrame();
    const FrameStatistics& statistics = display.Statistics();
    if (statistics.drawCalls > drawCalls || statistics.triangles > triangles)
        throw CommandError(fmt::format("the frame took {} draw calls and {} triangles, over the bar of {} and {}",
                                       statistics.drawCalls, statistics.triangles, drawCalls, triangles));
}

// What the process holds now against what it held at the mark: a leak grows match by match.
class MemoryWatch {
public:
    void operator()(Driver&, Arguments& arguments) {
        const std::string_view what = arguments.Word();
        if (what == "mark") {
            m_markMegabytes = ResidentMegabytes();
            return;
        }
        if (what != "within")
            throw CommandError(fmt::format("memory takes mark or within, not '{}'", what));
        const double percent = arguments.Number();
        if (!m_markMegabytes)
            throw CommandError("memory within needs a mark first");
        const double now = ResidentMegabytes();
        if (now > *m_markMegabytes * (1 + percent / 100))
            throw CommandError(fmt::format("the process holds {:.1f} MB, over {}% more than the {:.1f} MB at the mark",
                                           now, percent, *m_markMegabytes));
    }

private:
    std::optional<double> m_markMegabytes;
};

/// `await FILE [SECONDS]`: runs until the file exists, 60 s at most by default; how games of one test keep step.
void Await(Driver& driver, Arguments& arguments) {
    const std::filesystem::path file(arguments.Word());
    driver.RunUntil([&] { return std::filesystem::exists(file); }, arguments.NumberOr(60), file.string());
}

/// `waits`: fails when the main thread has stood still for another thread's work since `measure`. It counts the waits,
/// not their length, so that a busy machine cannot fail it.
void Waits(Driver& driver, Arguments&) {
    const MainThreadWaits waits = driver.Meter().Waits();
    if (waits.count > 0)
        throw CommandError(fmt::format("the main thread waited {} times for another thread, {:.3f} s in all",
                                       waits.count, waits.seconds));
}

} // namespace

void AddRunCommands(Driver& driver) {
    driver.AddCommand("run", [](Driver& driver, Arguments& arguments) { driver.RunSeconds(arguments.Number()); });
    driver.AddCommand("await", Await);
    driver.AddCommand("allow", [](Driver& driver, Arguments& arguments) { driver.AllowErrors(arguments.Rest()); });
    driver.AddCommand("shot", Shot);
    driver.AddCommand("graphics", SetGraphics);
    driver.AddCommand("budget", Budget);
    driver.AddCommand("memory", MemoryWatch{});
    driver.AddCommand("measure", [](Driver& driver, Arguments&) { driver.Measure(); });
    driver.AddCommand("waits", Waits);
    driver.AddCommand("report",
                      [](Driver& driver, Arguments& arguments) { WriteOutput(arguments.Rest(), driver.Report()); });
}

void WriteOutput(std::string_view file, const Node& json) {
    if (file == "-")
        fmt::print("{}\n", WriteJson(json));
    else
        WriteFileAtomically(file, WriteJson(json) + "\n");
}

} // namespace tools
