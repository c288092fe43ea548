/*
 * Answers questions about the device and this process from the environment, sysconf and /proc,
 * with a fall-back where a source gives nothing.
 */
#include "platform/device/system_info.h"

#include <cstdlib>
#include <thread>

#include <unistd.h>

#include "platform/base/files.h"
#include "platform/device/launch_settings.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

constexpr std::size_t k_deviceIdLength = 32;

/// A figure of /proc/self/status, given there in kB.
double StatusKilobytes(std::string_view field) {
    // A missing file, field or number gives 0. From a line "VmRSS:   5120 kB" the value is trimmed
    // to "5120 kB" and cut at the space to 5120, which ResidentMegabytes turns into 5.
    const std::string status = ReadFile("/proc/self/status").value_or("");
    const std::size_t at = status.find(field);
    if (at == std::string::npos)
        return 0;
    const std::size_t end = status.find('\n', at);
    const std::string_view value = Trim(std::string_view(status).substr(at + field.size(), end - at - field.size()));
    return static_cast<double>(ParseInteger(value.substr(0, value.find(' '))).value_or(0));
}

double PagesToMegabytes(std::int64_t pages) {
    return static_cast<double>(pages * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

} // namespace

std::string DeviceId() {
    return Service<LaunchSettings>().Secret("deviceId", k_deviceIdLength);
}

// The first variable that is not empty decides, even if it names no language: LC_ALL=C gives "en"
// whatever LANG says. "de_DE.UTF-8" is cut at the underscore to "de"; "C.UTF-8" leaves "C", which
// is not two letters and so gives "en".
std::string SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (const std::string_view locale = value ? value : ""; !locale.empty()) {
            const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
            return std::string(language.size() == 2 ? language : "en");
        }
    }
    return "en";
}

int ProcessorCount() {
    // hardware_concurrency returns 0 where the count is unknown.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int SystemMemoryMegabytes() {
    return TruncateToInt(PagesToMegabytes(sysconf(_SC_PHYS_PAGES)));
}

// Both from the kernel's one count of resident pages: the peak is its high-water mark, so it is never below the
// present figure.
double ResidentMegabytes() {
    return StatusKilobytes("VmRSS:") / 1024;
}

double PeakResidentMegabytes() {
    return StatusKilobytes("VmHWM:") / 1024;
}

} // namespace platform
