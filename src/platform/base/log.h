#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include <fmt/core.h>

namespace platform {

enum class LogLevel { Info, Warning, Error };

/// Writes one line to the console, the log file and every listener. Any thread may call it.
void Log(LogLevel level, std::string_view message);
void LogFormatted(LogLevel level, fmt::string_view pattern, fmt::format_args arguments);

template <typename... Args>
void LogInfo(fmt::format_string<Args...> pattern, const Args&... arguments) {
    LogFormatted(LogLevel::Info, pattern, fmt::make_format_args(arguments...));
}

template <typename... Args>
void LogWarning(fmt::format_string<Args...> pattern, const Args&... arguments) {
    LogFormatted(LogLevel::Warning, pattern, fmt::make_format_args(arguments...));
}

/// An error fails a test or a driven run unless that expects it.
template <typename... Args>
void LogError(fmt::format_string<Args...> pattern, const Args&... arguments) {
    LogFormatted(LogLevel::Error, pattern, fmt::make_format_args(arguments...));
}

/// Runs an action whose failure must not reach the caller; an exception is logged under `what`.
template <typename Action>
void RunLogged(std::string_view what, Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        LogError("{}: {}", what, error.what());
    }
}

/// Lines below this level stay off the console.
void SetConsoleLogLevel(LogLevel level);

/// Also writes the log to a size-capped file from now on.
void OpenLogFile(const std::filesystem::path& file);

/// Receives every line, on the thread that logged it, for as long as it lives.
class LogListener {
public:
    using Handler = std::function<void(LogLevel, std::string_view)>;

    explicit LogListener(Handler handler);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    Handler m_handler;
};

} // namespace platform
