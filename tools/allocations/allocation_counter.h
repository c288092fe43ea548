#pragma once

#include <cstdint>

namespace tools {

/// How often this thread has called `operator new`. Linking this replaces that operator; the game does not link it.
std::uint64_t AllocationCount();

/// With STORMVALE_ALLOCATION_TRACE naming a file, the call stack of each of this thread's allocations while tracing is
/// on goes there, a line each.
void TraceAllocations(bool on);
/// Writes a line "MARK" to that file, where a measurement starts.
void MarkAllocationTrace();

template <typename Action>
std::uint64_t CountAllocations(Action&& action) {
    const std::uint64_t before = AllocationCount();
    action();
    return AllocationCount() - before;
}

} // namespace tools
