#pragma once

#include <functional>
#include <mutex>

#include "platform/base/files.h"
#include "platform/engine/engine.h"
#include "program/wiring.h"
#include "tools/drive/frame_meter.h"
#include "tools/drive/script.h"

namespace platform {
class Display;
}

namespace tools {

struct DriveOptions {
    program::Options game;
    std::uint64_t seed = 1;
    bool skipTutorial = false;
    /// Leaves a due day of the login calendar for the script to claim.
    bool keepDailyReward = false;
    bool render = false;
    bool realTime = false;
    bool window = false;
    /// Loaded in place of the launcher.
    std::string scene;
    std::vector<std::filesystem::path> extraAssets;
    /// Where what the game plays goes, mixed as a device would have played it.
    std::filesystem::path recordAudio;
};

/// Steps by whole frames, or follows the system's clock.
class DriveClock final : public platform::Clock {
public:
    double Seconds() const override { return Source().Seconds(); }
    platform::Ticks UtcNow() const override { return Source().UtcNow(); }
    bool IsRealTime() const override { return isRealTime; }

    platform::SteppedClock stepped;
    bool isRealTime = false;

private:
    const Clock& Source() const { return isRealTime ? static_cast<const Clock&>(m_system) : stepped; }

    platform::SystemClock m_system;
};

/// Runs the real game and carries out a script's commands on it.
class Driver {
public:
    using Command = std::function<void(Driver&, Arguments&)>;

    explicit Driver(DriveOptions options);

    const DriveOptions& Options() const { return m_options; }
    void AddCommand(std::string name, Command command) { m_commands[std::move(name)] = std::move(command); }
    /// Throws when the line fails, or when the game logged an error that is not allowed.
    void Execute(std::string_view line);
    /// Lets the game quit as it would for a player.
    void Finish();

    void RunFrame();
    void RunSeconds(double seconds);
    /// Fails with "waited in vain for `what`" when the time runs out.
    void RunUntil(const std::function<bool()>& condition, double seconds, std::string_view what);

    void AllowErrors(std::string_view text) { m_allowedErrors.emplace_back(text); }
    /// A fault after which the script goes on, so that one run finds all of its kind; the script fails at its end.
    void FailAtEnd(std::string fault) { m_faultsAtEnd.push_back(std::move(fault)); }
    /// Opened on first use.
    platform::Display& GetDisplay();
    /// Fails on a hosted server.
    server::EmbeddedServer& EmbeddedServer() const;

    /// Whoever counts figures for the report resets them on the first, and adds them on the second.
    platform::Event<> OnMeasureEvent;
    platform::Event<platform::Node&> OnReportEvent;
    void Measure();
    platform::Node Report();
    const FrameMeter& Meter() const { return m_meter; }

private:
    void Launch();
    void FailOnErrors();

    DriveOptions m_options;
    platform::TextMap<Command> m_commands;
    std::vector<std::string> m_allowedErrors;
    std::vector<std::string> m_faultsAtEnd;
    std::mutex m_errorMutex;
    std::vector<std::string> m_uncheckedErrors;
    int m_errorCount = 0;
    platform::LogListener m_logListener;
    FrameMeter m_meter;
    platform::FramePacer m_pacer;
    bool m_isLaunched = false;

    platform::TemporaryFolder m_scratchFolder;
    DriveClock m_clock;
    program::Wiring m_wiring;
    platform::World m_world;
};

} // namespace tools
