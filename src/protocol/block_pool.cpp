#include "protocol/block_pool.h"

#include <new>
#include <sys/mman.h>

namespace protocol {
namespace {

constexpr size_t k_alignment = 16;

/// The pool's lists are touched for a few instructions at a time, so a lock that spins is the cheapest.
class SpinLock {
public:
    explicit SpinLock(std::atomic_flag& flag) : m_flag(flag) {
        while (m_flag.test_and_set(std::memory_order_acquire)) {
            while (m_flag.test(std::memory_order_relaxed)) {
            }
        }
    }
    ~SpinLock() { m_flag.clear(std::memory_order_release); }
    SpinLock(const SpinLock&) = delete;
    SpinLock& operator=(const SpinLock&) = delete;

private:
    std::atomic_flag& m_flag;
};

} // namespace

BlockPool::BlockPool(size_t bytesPerSize) {
    const size_t page = 4096;
    const size_t perSize = (bytesPerSize + page - 1) / page * page;
    void* reserved = mmap(nullptr, perSize * k_sizeCount, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // Without its address space the pool gives nothing, and every block comes from the C library.
    if (reserved == MAP_FAILED)
        return;
    m_reserved = static_cast<std::byte*>(reserved);
    m_bytesPerSize = perSize;
    for (size_t index = 0; index < k_sizeCount; ++index) {
        std::byte* start = m_reserved + index * perSize;
        m_sizes[index].unused = start;
        m_sizes[index].end = start + perSize / BlockSizeOf(index) * BlockSizeOf(index);
    }
}

BlockPool::~BlockPool() {
    if (m_reserved)
        munmap(m_reserved, m_bytesPerSize * k_sizeCount);
}

size_t BlockPool::IndexFor(size_t bytes) {
    const size_t atLeastOne = bytes == 0 ? 1 : bytes;
    if (atLeastOne <= 256)
        return (atLeastOne + k_alignment - 1) / k_alignment - 1;
    return 16 + (atLeastOne - 256 + 63) / 64 - 1;
}

size_t BlockPool::BlockSizeOf(size_t index) {
    return index < 16 ? (index + 1) * k_alignment : 256 + (index - 15) * 64;
}

size_t BlockPool::BlockSizeFor(size_t bytes) {
    return bytes > k_largestBlock ? 0 : BlockSizeOf(IndexFor(bytes));
}

void* BlockPool::Allocate(size_t bytes) {
    if (bytes > k_largestBlock || !m_reserved)
        return nullptr;
    const size_t index = IndexFor(bytes);
    Size& size = m_sizes[index];
    const SpinLock lock(size.isLocked);
    if (FreeBlock* block = size.freed) {
        size.freed = block->next;
        // Blocks are freed in whatever order their acknowledgements come, and the next one is likely cold by now;
        // blocks of one size are asked for in runs, one for each message.
        if (size.freed)
            __builtin_prefetch(size.freed);
        return block;
    }
    if (size.unused == size.end)
        return nullptr;
    std::byte* block = size.unused;
    size.unused += BlockSizeOf(index);
    return block;
}

bool BlockPool::Free(void* block) {
    auto* bytes = static_cast<std::byte*>(block);
    if (!m_reserved || bytes < m_reserved || bytes >= m_reserved + m_bytesPerSize * k_sizeCount)
        return false;
    Size& size = m_sizes[static_cast<size_t>(bytes - m_reserved) / m_bytesPerSize];
    const SpinLock lock(size.isLocked);
    size.freed = new (block) FreeBlock{size.freed};
    return true;
}

} // namespace protocol
