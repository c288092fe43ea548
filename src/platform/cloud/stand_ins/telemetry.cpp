/*
 * Turns each report into one line of JSON and appends it to the file of its kind. The three public
 * methods differ only in the file and the values they pass to `Append`, which also moves a full
 * file aside.
 */
#include "platform/cloud/stand_ins/telemetry.h"

#include <fstream>

#include <fmt/format.h>

#include "platform/base/log.h"
#include "platform/device/folders.h"
#include "platform/scene/world.h"

namespace platform {

Telemetry::Telemetry() : m_folder(Service<Folders>().Data() / "telemetry") {}

void Telemetry::LogEvent(std::string_view name, const Parameters& parameters) {
    Append("analytics", name, parameters);
}

void Telemetry::LogSocialEvent(std::string_view name, const Parameters& parameters) {
    Append("social", name, parameters);
}

void Telemetry::ReportError(std::string_view message) {
    Append("crashes", "error", {{"message", message}});
}

void Telemetry::Append(std::string_view sink, std::string_view name, const Parameters& parameters) {
    Node values = Node::MakeMap();
    for (const auto& [key, value] : parameters)
        values.Set(key, value);
    Node record =
        Node::MakeMap({{"time", FormatIsoDate(Time::UtcNow())}, {"event", name}, {"parameters", std::move(values)}});
    const std::string line = WriteJson(record) + '\n';

    // A full disk must not break the game over a statistic, so nothing here throws.
    const std::filesystem::path file = m_folder / fmt::format("{}.jsonl", sink);
    std::error_code error;
    create_directories(m_folder, error);
    // With 524,200 bytes in the file, a line of 100 would pass the limit of 524,288, so the file
    // is renamed and the line starts a new one. A missing file sets `error`, which skips the
    // rename.
    if (const auto size = file_size(file, error); !error && size + line.size() > k_maxFileBytes)
        rename(file, m_folder / fmt::format("{}.old.jsonl", sink), error);
    // The flush brings a failed write to light here; otherwise it could pass unnoticed when the
    // stream closes.
    if (!(std::ofstream(file, std::ios::app) << line << std::flush))
        LogWarning("Cannot write to {}", file.string());
}

} // namespace platform
