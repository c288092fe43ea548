/*
 * Reads the thread's CPU clock and joins its seconds and nanoseconds into one double.
 */
#include "platform/base/cpu_time.h"

#include <ctime>

namespace platform {

double ThreadCpuSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

} // namespace platform
