/*
 * Sends each line to one process-wide logger and then to the registered listeners. A single mutex
 * guards the sinks, the listener list and the notifying flag, so lines from different threads do
 * not mix and listeners run one line at a time.
 */
#include "platform/base/log.h"

#include <mutex>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace platform {
namespace {

constexpr std::size_t k_maxFileBytes = 2 << 20;
constexpr const char* k_linePattern = "%H:%M:%S.%e %^%l%$ %v";

// The mutex is recursive because a listener, or `OpenLogFile` on failure, logs while its thread
// already holds it. The sinks are spdlog's unsynchronised kind and depend on this lock.
struct LogState {
    std::recursive_mutex mutex;
    spdlog::logger logger{"", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    std::vector<const LogListener::Handler*> listeners;
    bool isNotifying = false;

    LogState() {
        logger.set_pattern(k_linePattern);
        // Info is the lowest level used here, so every line is flushed as it is written.
        logger.flush_on(spdlog::level::info);
    }
};

LogState& State() {
    // Built on first use, so logging also works while other static objects are being constructed.
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    // Indexed by `LogLevel`, so the order must match that enum.
    constexpr std::array levels{spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return levels[static_cast<std::size_t>(level)];
}

} // namespace

void Log(LogLevel level, std::string_view message) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.logger.log(ToSpdlog(level), spdlog::string_view_t(message.data(), message.size()));

    // A listener that logs must not hear itself.
    if (std::exchange(state.isNotifying, true))
        return;
    // By index, since a handler may create a listener and so reallocate the vector during the
    // loop.
    for (std::size_t i = 0; i < state.listeners.size(); ++i)
        (*state.listeners[i])(level, message);
    state.isNotifying = false;
}

void LogFormatted(LogLevel level, fmt::string_view pattern, fmt::format_args arguments) {
    Log(level, fmt::vformat(pattern, arguments));
}

void SetConsoleLogLevel(LogLevel level) {
    const std::lock_guard lock(State().mutex);
    // The console sink is always first; `OpenLogFile` keeps it there. A log file still gets the
    // lines hidden from the console.
    State().logger.sinks().front()->set_level(ToSpdlog(level));
}

void OpenLogFile(const std::filesystem::path& file) {
    const std::lock_guard lock(State().mutex);
    auto& sinks = State().logger.sinks();
    // Drops an earlier log file, so a second call replaces it.
    sinks.resize(1);
    try {
        // One older file is kept beside the current one, each capped at 2 MiB.
        sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_st>(file.string(), k_maxFileBytes, 1));
        // The pattern set on the logger reached only the sinks it had then.
        sinks.back()->set_pattern(k_linePattern);
    } catch (const spdlog::spdlog_ex& error) {
        LogWarning("There will be no log file: {}", error.what());
    }
}

LogListener::LogListener(Handler handler) : m_handler(std::move(handler)) {
    const std::lock_guard lock(State().mutex);
    // The list holds the member's address, which stays put because a listener can be neither
    // copied nor moved.
    State().listeners.push_back(&m_handler);
}

LogListener::~LogListener() {
    // Waits for a notification running on another thread, so the handler is not called after it is
    // destroyed.
    const std::lock_guard lock(State().mutex);
    std::erase(State().listeners, &m_handler);
}

} // namespace platform
