#include "tools/allocations/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::uint64_t g_allocationCount = 0;

} // namespace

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
