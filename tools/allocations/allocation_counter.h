#pragma once

#include <cstdint>

namespace tools {

/// How often this thread has called `operator new`. Linking this replaces that operator; the game does not link it.
std::uint64_t AllocationCount();

template <typename Action>
std::uint64_t CountAllocations(Action&& action) {
    const std::uint64_t before = AllocationCount();
    action();
    return AllocationCount() - before;
}

} // namespace tools
