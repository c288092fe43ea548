#include "tools/drive/driver.h"

#include "game/module.h"
#include "platform/audio/module.h"
#include "platform/render/display.h"
#include "platform/scene/scenes.h"
#include "tools/drive/skip_tutorial.h"
#include "tools/drive/walker.h"

namespace tools {

using namespace platform;

namespace {

constexpr int k_framesPerSecond = 60;

WorldOptions WorldOptionsFor(const DriveOptions& options) {
    WorldOptions world{options.seed, {ContentFolder() / "assets", ContentFolder() / "baked"}};
    std::ranges::copy(options.extraAssets, std::back_inserter(world.assetRoots));
    return world;
}

} // namespace

Driver::Driver(DriveOptions options)
    : m_options(std::move(options)),
      m_logListener([this](LogLevel level, std::string_view line) {
          const std::lock_guard lock(m_errorMutex);
          if (level == LogLevel::Error)
              m_uncheckedErrors.emplace_back(line);
      }),
      m_world(m_clock, WorldOptionsFor(m_options)) {
    if (m_options.game.dataFolder.empty())
        m_options.game.dataFolder = m_scratchFolder.Path();
    m_options.game.display.offscreen = !m_options.window;
    m_options.render |= m_options.window;
    m_clock.isRealTime = m_options.realTime || m_options.window;

    m_wiring.SetUp(m_options.game);
    m_clock.isRealTime |= !m_wiring.EmbeddedServer();
    m_world.Types().AddComponents<Walker>();
    QuitOnSignals();
    if (m_options.render)
        GetDisplay();
}

void Driver::Execute(std::string_view line) {
    Arguments arguments(line);
    const std::string_view name = arguments.Word();
    const auto command = m_commands.find(name);
    if (command == m_commands.end())
        throw CommandError(fmt::format("there is no command '{}'", name));
    command->second(*this, arguments);
    if (!arguments.IsEmpty())
        throw CommandError(fmt::format("'{}' is too much", arguments.Rest()));
    FailOnErrors();
}

void Driver::Finish() {
    m_world.Quit();
    FailOnErrors();
    if (!m_faultsAtEnd.empty())
        throw CommandError(fmt::format("{} faults, the first: {}", m_faultsAtEnd.size(), m_faultsAtEnd.front()));
}

// Left until the first frame, so that a script's first lines can prepare the server and allow errors.
void Driver::Launch() {
    if (!m_options.recordAudio.empty())
        platform::RecordAudio(m_options.recordAudio);
    if (m_options.scene.empty())
        game::LaunchGame();
    else
        Service<Scenes>().LoadNow(m_options.scene);
}

void Driver::RunFrame() {
    if (!std::exchange(m_isLaunched, true))
        Launch();
    if (m_world.IsQuitRequested())
        throw CommandError("the game has quit");
    if (m_clock.isRealTime)
        m_pacer.Wait(k_framesPerSecond);
    m_clock.stepped.Advance(1.0 / k_framesPerSecond);
    if (m_options.window)
        GetDisplay().UpdateScreenSize();
    m_meter.RunFrame();
    if (m_options.skipTutorial && TrySkipTutorial(!m_options.keepDailyReward))
        m_options.skipTutorial = false;
    if (m_options.render)
        GetDisplay().DrawFrame();
    FailOnErrors();
}

void Driver::RunSeconds(double seconds) {
    const double end = m_clock.Seconds() + seconds - 0.5 / k_framesPerSecond;
    do
        RunFrame();
    while (m_clock.Seconds() < end);
}

void Driver::RunUntil(const std::function<bool()>& condition, double seconds, std::string_view what) {
    const double end = m_clock.Seconds() + seconds;
    while (!m_isLaunched || !condition()) {
        if (m_clock.Seconds() >= end)
            throw CommandError(fmt::format("waited {} s in vain for {}", seconds, what));
        RunFrame();
    }
}

void Driver::FailOnErrors() {
    const std::lock_guard lock(m_errorMutex);
    for (const std::string& error : std::exchange(m_uncheckedErrors, {})) {
        ++m_errorCount;
        if (std::ranges::none_of(m_allowedErrors,
                                 [&](const std::string& text) { return error.find(text) != error.npos; }))
            throw CommandError("the game logged an error: " + error);
    }
}

Display& Driver::GetDisplay() {
    Display* display = FindService<Display>();
    return display ? *display : InstallService<Display>(m_options.game.display);
}

server::EmbeddedServer& Driver::EmbeddedServer() const {
    if (!m_wiring.EmbeddedServer())
        throw CommandError("this needs the embedded server");
    return *m_wiring.EmbeddedServer();
}

void Driver::Measure() {
    m_meter.Reset();
    m_errorCount = 0;
    OnMeasureEvent();
}

Node Driver::Report() {
    Node report = Node::MakeMap();
    OnReportEvent(report);
    m_meter.Write(report, m_options.render);
    report.Set("errors", m_errorCount);
    return report;
}

} // namespace tools
