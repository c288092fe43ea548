#pragma once

#include <chrono>
#include <future>

namespace platform {

/// The times that the main thread has stood still for work on another thread, such as a navigation rebuild or a load.
struct MainThreadWaits {
    int count = 0;
    double seconds = 0;
};

/// Since the start of the process.
MainThreadWaits MainThreadWaitsSoFar();
void CountMainThreadWait(double seconds);

template <typename T>
bool IsReady(const std::future<T>& future) {
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

/// Takes the result of work on another thread, and counts the wait when it has not finished yet.
template <typename T>
T AwaitOnMainThread(std::future<T>& future) {
    if (!IsReady(future)) {
        const auto start = std::chrono::steady_clock::now();
        future.wait();
        CountMainThreadWait(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return future.get();
}

} // namespace platform
