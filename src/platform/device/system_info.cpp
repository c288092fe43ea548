#include "platform/device/system_info.h"

#include <cstdlib>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/base/files.h"
#include "platform/device/launch_settings.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

constexpr std::size_t k_deviceIdLength = 32;

double PagesToMegabytes(std::int64_t pages) {
    return static_cast<double>(pages * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

} // namespace

std::string DeviceId() {
    return Service<LaunchSettings>().Secret("deviceId", k_deviceIdLength);
}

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
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int SystemMemoryMegabytes() {
    return TruncateToInt(PagesToMegabytes(sysconf(_SC_PHYS_PAGES)));
}

double ResidentMegabytes() {
    const std::string status = ReadFile("/proc/self/statm").value_or("");
    const std::vector<std::string_view> pageCounts = Split(status, ' ');
    return pageCounts.size() > 1 ? PagesToMegabytes(ParseInteger(pageCounts[1]).value_or(0)) : 0;
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

} // namespace platform
