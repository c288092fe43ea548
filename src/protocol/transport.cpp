#include "protocol/transport.h"

#include "protocol/block_pool.h"
#include "protocol/bundle.h"

#include <enet/enet.h>

#include <cstdlib>

namespace protocol {
namespace {

/// Address space for each size of block: some hundred thousand commands under way at once, far beyond what a server
/// holds for its clients' acknowledgements before it drops the slowest of them.
constexpr size_t k_bytesPerBlockSize = 64 * 1024 * 1024;
static_assert(k_largestBundle <= BlockPool::k_largestBlock, "a bundle's data comes from the pool");

/// ENet's callbacks take no context, so the pool is the process's own. It outlives everything: ENet may free a block
/// as late as the destructor of a static.
BlockPool& Pool() {
    static auto* const pool = new BlockPool(k_bytesPerBlockSize);
    return *pool;
}

void* Allocate(size_t bytes) {
    if (void* block = Pool().Allocate(bytes))
        return block;
    return std::malloc(bytes);
}

void Free(void* memory) {
    if (!Pool().Free(memory))
        std::free(memory);
}

} // namespace

bool StartTransport() {
#ifdef STORMVALE_SANITIZE
    // The sanitiser watches ENet's memory only while it comes from the C library.
    constexpr bool k_isPooled = false;
#else
    constexpr bool k_isPooled = true;
#endif
    const ENetCallbacks callbacks{.malloc = Allocate, .free = Free, .no_memory = nullptr};
    return (k_isPooled ? enet_initialize_with_callbacks(ENET_VERSION, &callbacks) : enet_initialize()) == 0;
}

} // namespace protocol
