#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace platform {

/// Puts every stretch of the main heap that lies wholly in memory, 2 MiB long and aligned so, into one large page of
/// the system's. A frame reads objects from all over the heap, and with small pages the processor spends much of its
/// time looking up where they are. Stretches with pages never touched or given back are left as they are, so the
/// memory in use does not grow. Returns how many stretches it gathered.
std::size_t GatherHeapIntoLargePages();

/// Gathers the heap on a thread of its own whenever asked, so that copying the pages takes no frame's time.
class LargePageGatherer {
public:
    LargePageGatherer();

    /// Gathers once more soon; a request made while one is pending adds nothing.
    void Request();

private:
    void Run(std::stop_token stop);

    std::mutex m_mutex;
    std::condition_variable_any m_asked;
    bool m_isRequested = false;
    std::jthread m_thread;
};

} // namespace platform
