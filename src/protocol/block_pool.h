#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace protocol {

/// Small blocks of a few sizes, each size kept on a free list of its own within one reserved stretch of address space.
/// A relay allocates and frees a packet and a command or two of the same few sizes for every message it sends, and the
/// C library's allocator, whose per-thread cache holds only a handful of each size, searches its bins for most of them
/// while a tick's messages are under way. A block that has been freed is handed out again first; the pages stay with
/// the pool. Safe to use from several threads.
class BlockPool {
public:
    /// The largest block that the pool gives: a bundle of notices, which fills most of a datagram.
    static constexpr size_t k_largestBlock = 1536;

    /// Reserves `bytesPerSize` of address space for each size; pages are taken only as blocks are first given.
    explicit BlockPool(size_t bytesPerSize);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    /// A block of at least `bytes`, aligned to 16; null when it is larger than the pool's blocks, or when every block
    /// of its size is in use.
    void* Allocate(size_t bytes);
    /// Takes back a block that the pool gave; false, and does nothing, for any other address.
    bool Free(void* block);

    /// The size of the blocks given for `bytes`; 0 when the pool gives none that large.
    static size_t BlockSizeFor(size_t bytes);

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    /// Every 16 bytes up to 256, then every 64 up to the largest.
    static constexpr size_t k_sizeCount = 16 + (k_largestBlock - 256) / 64;

    struct Size {
        std::atomic_flag isLocked;
        FreeBlock* freed = nullptr;
        std::byte* unused = nullptr;
        std::byte* end = nullptr;
    };

    static size_t IndexFor(size_t bytes);
    static size_t BlockSizeOf(size_t index);

    std::byte* m_reserved = nullptr;
    size_t m_bytesPerSize = 0;
    std::array<Size, k_sizeCount> m_sizes{};
};

} // namespace protocol
