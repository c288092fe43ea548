/*
 * Collects log messages in memory and renders them on demand as one HTML page. Each message first
 * raises the counter of its level and fires the matching event, and is then stored with its time.
 * Rendering only reads the stored lines and headers, so it can be repeated at any moment, and
 * saving writes the rendered text to disk. Names, messages and traces pass through Escape on their
 * way into the page.
 */
#include "game/core/diagnostics/html_logger.h"

#include "platform/base/format.h"
#include "platform/device/folders.h"

namespace game {
namespace {

constexpr std::string_view k_head = R"(<html>
<head>
<style>
.info {font-family: Verdana, Arial, Helvetica, sans-serif; font-size:10; padding-left: 5px; padding-top:5px; padding-bottom:15px; background: #f7f7f7}
.line {font-family: Verdana, Arial, Helvetica, sans-serif; font-size:14; padding-left: 5px; padding-top:5px; padding-bottom:5px}
.trace {font-family: 'Times New Roman', Times, serif; font-size:10; padding-left: 30px; padding-top:10px; background: #f7f7f7}
.C {background: #c10808}
.E {background: #c10808}
.A {background: #c10808}
.W {background: #dca716}
.L {background: #d6d6d6}
</style>
</head>
<body>
)";

/// By `LogLevel`; a line's letter is also its style.
constexpr std::string_view k_levelLetters = "LWE";

// The ampersand goes first: replaced last, it would turn the "&lt;" just made from "<" into
// "&amp;lt;".
std::string Escape(std::string_view text) {
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
}

std::string HeaderBlock(const HtmlLogger::Headers& headers) {
    std::string html = "<div class=\"info\">\n";
    for (const auto& [name, value] : headers)
        html += fmt::format("<b>{}</b>: {}</br>\n", Escape(name), Escape(value));
    return html + "</div>\n";
}

/// "0:01:05.123"
std::string FormatTime(double seconds) {
    // Splitting one whole number of milliseconds keeps the parts consistent: 65.5 seconds become
    // 65500, which gives 0 hours, 1 minute and 5.5 seconds.
    const auto milliseconds = TruncateToInt<std::int64_t>(seconds * 1000);
    return FormatPattern("{0}:{1:00}:{2:00.###}", milliseconds / 3'600'000, milliseconds / 60'000 % 60,
                         static_cast<double>(milliseconds % 60'000) / 1000);
}

} // namespace

void HtmlLogger::ApplicationOnLogMessageReceived(std::string_view condition, std::string_view stacktrace,
                                                 LogLevel level) {
    // The level's numeric value picks the event and the counter here and the letter in
    // k_levelLetters, so all three keep the order info, warning, error.
    const auto index = static_cast<std::size_t>(level);
    const std::array events{&OnInfoCountChange, &OnWarningCountChange, &OnErrorCountChange};
    (*events[index])(++m_counts[index]);
    // Stored after the event has fired: a handler that calls ToHtml does not find this line yet,
    // although Count already includes it.
    m_lines.push_back({Time::PreciseUnscaledNow(), level, std::string(condition), std::string(stacktrace)});
}

int HtmlLogger::Count(LogLevel level) const {
    return m_counts[static_cast<std::size_t>(level)];
}

std::string HtmlLogger::ToHtml(const Headers& extraHeaders) const {
    // The logger's own headers give a block even when there are none; extra headers give one only
    // when present.
    std::string html =
        std::string(k_head) + HeaderBlock(m_headers) + (extraHeaders.empty() ? "" : HeaderBlock(extraHeaders));
    for (const LogLine& line : m_lines) {
        html += fmt::format("<div>\n<div class=\"line {0}\"><b>{1}|{0}|</b> {2}</div>\n<div class=\"trace\">\n",
                            k_levelLetters[static_cast<std::size_t>(line.level)], FormatTime(line.time),
                            Escape(line.message));
        // The first line of a trace is the logger itself.
        const std::vector<std::string_view> calls = Split(line.stacktrace, '\n');
        for (const std::string_view call : std::span(calls).subspan(1))
            html += Escape(call) + "</br>\n";
        html += "</div>\n</div>\n";
    }
    return html + "</body>\n</html>\n";
}

void HtmlLogger::SaveToFile(const std::filesystem::path& file, const Headers& extraHeaders) const {
    WriteFileAtomically(file, ToHtml(extraHeaders));
}

std::filesystem::path HtmlLogger::SaveToFileAndGetPath() const {
    const std::filesystem::path file = Service<Folders>().Cache() / "log.html";
    SaveToFile(file);
    return file;
}

} // namespace game
