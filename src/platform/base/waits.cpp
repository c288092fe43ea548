/*
 * Keeps the process-wide tally of main-thread waits behind one mutex, so that a reader gets a
 * count and seconds that belong together.
 */
#include "platform/base/waits.h"

#include <mutex>

namespace platform {
namespace {

std::mutex s_mutex;
MainThreadWaits s_waits;

} // namespace

MainThreadWaits MainThreadWaitsSoFar() {
    const std::lock_guard lock(s_mutex);
    return s_waits;
}

void CountMainThreadWait(double seconds) {
    const std::lock_guard lock(s_mutex);
    ++s_waits.count;
    s_waits.seconds += seconds;
}

} // namespace platform
