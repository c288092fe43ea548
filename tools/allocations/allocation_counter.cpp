#include "tools/allocations/allocation_counter.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <new>

// Where the program is loaded, so that traced addresses read the same as in its file.
extern "C" const char __executable_start; // NOLINT(bugprone-reserved-identifier)

namespace {

constexpr int k_tracedFrames = 40;

thread_local std::uint64_t g_allocationCount = 0;
thread_local bool g_isTracing = false;

/// The file named by STORMVALE_ALLOCATION_TRACE, or none.
std::FILE* TraceFile() {
    static std::FILE* const file = [] {
        const char* path = std::getenv("STORMVALE_ALLOCATION_TRACE");
        return path ? std::fopen(path, "w") : nullptr;
    }();
    return file;
}

/// Writes the call stack of an allocation as a line of addresses within the program, innermost first.
[[maybe_unused]] void TraceAllocation() {
    std::FILE* file = g_isTracing ? TraceFile() : nullptr;
    if (!file)
        return;
    g_isTracing = false; // Taking the stack may allocate the first time.
    std::array<void*, k_tracedFrames> frames{};
    const int count = backtrace(frames.data(), k_tracedFrames);
    for (int i = 0; i < count; ++i)
        std::fprintf(file, "%tx ", static_cast<const char*>(frames[i]) - &__executable_start);
    std::fputc('\n', file);
    g_isTracing = true;
}

} // namespace

void tools::TraceAllocations(bool on) {
    g_isTracing = on;
}

void tools::MarkAllocationTrace() {
    if (std::FILE* file = TraceFile())
        std::fputs("MARK\n", file);
}

std::uint64_t tools::AllocationCount() {
    return g_allocationCount;
}

#ifdef STORMVALE_SANITIZE

// The sanitizer keeps its own operators, and reports each allocation here.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    ++g_allocationCount;
}

#else

void* operator new(std::size_t size) {
    ++g_allocationCount;
    TraceAllocation();
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

#endif
