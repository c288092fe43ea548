#pragma once

#include <map>

#include "game/core/prelude.h"

namespace game {

/// A developer's aid that keeps log lines and writes them as one page. The game does not switch it on: to do so, pass
/// it the lines of a `LogListener`.
class HtmlLogger {
public:
    using Headers = std::map<std::string, std::string>;

    /// Each gives the new count.
    Event<int> OnInfoCountChange;
    Event<int> OnWarningCountChange;
    Event<int> OnErrorCountChange;

    void ApplicationOnLogMessageReceived(std::string_view condition, std::string_view stacktrace, LogLevel level);
    int Count(LogLevel level) const;
    void SetHeader(const std::string& name, std::string line) { m_headers[name] = std::move(line); }

    std::string ToHtml(const Headers& extraHeaders = {}) const;
    void SaveToFile(const std::filesystem::path& file, const Headers& extraHeaders = {}) const;
    /// To "log.html" in the cache folder.
    std::filesystem::path SaveToFileAndGetPath() const;

private:
    struct LogLine {
        double time;
        LogLevel level;
        std::string message;
        std::string stacktrace;
    };

    std::vector<LogLine> m_lines;
    std::array<int, 3> m_counts{};
    Headers m_headers;
};

} // namespace game
