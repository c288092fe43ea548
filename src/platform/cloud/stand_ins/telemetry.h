#pragma once

#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/node.h"

namespace platform {

/// Analytics, social events and crash reports, as lines of JSON in the data folder. Nothing leaves the machine.
class Telemetry {
public:
    /// In order; a value is a text or a number.
    using Parameters = std::vector<std::pair<std::string_view, Node>>;

    /// A file that would grow past this becomes "NAME.old.jsonl", in place of the one before.
    static constexpr size_t k_maxFileBytes = 512 * 1024;

    Telemetry();

    /// To telemetry/analytics.jsonl.
    void LogEvent(std::string_view name, const Parameters& parameters = {});
    /// To telemetry/social.jsonl.
    void LogSocialEvent(std::string_view name, const Parameters& parameters = {});
    /// To telemetry/crashes.jsonl: an error that the game survived.
    void ReportError(std::string_view message);

private:
    void Append(std::string_view sink, std::string_view name, const Parameters& parameters);

    std::filesystem::path m_folder;
};

} // namespace platform
