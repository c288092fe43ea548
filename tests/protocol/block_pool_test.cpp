/*
 * Checks a pool that serves small requests from blocks of fixed sizes. A request is rounded up to
 * a block size, and a freed block is given out again for that size alone. Free tells by its result
 * whether the pointer belonged to the pool, and Allocate gives null when a size is used up or the
 * request is too large. The last test does this from several threads at once.
 */
#include "protocol/block_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace protocol {
namespace {

constexpr size_t k_page = 4096;

TEST(BlockPool, SizesRoundUpToTheirBlocks) {
    const std::vector<std::pair<size_t, size_t>> cases{{0, 16},      {1, 16},      {16, 16},   {17, 32},
                                                       {250, 256},   {256, 256},   {257, 320}, {900, 960},
                                                       {1024, 1024}, {1536, 1536}, {1537, 0}};
    for (const auto& [bytes, block] : cases)
        EXPECT_EQ(BlockPool::BlockSizeFor(bytes), block) << bytes << " bytes";
}

TEST(BlockPool, BlocksOfEverySizeAreAlignedAndNeverOverlap) {
    BlockPool pool(k_page * 4);
    std::vector<std::pair<std::byte*, size_t>> blocks;
    for (size_t bytes = 1; bytes <= BlockPool::k_largestBlock; bytes += 7) {
        auto* block = static_cast<std::byte*>(pool.Allocate(bytes));
        ASSERT_NE(block, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        // The blocks stay held and carry their index as a pattern, so a later write that overlaps
        // an earlier block shows up in the check below.
        std::memset(block, static_cast<int>(blocks.size() % 251), bytes);
        blocks.emplace_back(block, bytes);
    }
    for (size_t index = 0; index < blocks.size(); ++index) {
        const auto [block, bytes] = blocks[index];
        EXPECT_TRUE(std::all_of(block, block + bytes, [&](std::byte b) { return b == std::byte(index % 251); }))
            << bytes << " bytes were written over";
    }
    for (const auto& [block, bytes] : blocks)
        EXPECT_TRUE(pool.Free(block));
}

TEST(BlockPool, AFreedBlockIsGivenAgainForItsSizeOnly) {
    BlockPool pool(k_page);
    void* small = pool.Allocate(40);
    ASSERT_TRUE(pool.Free(small));
    // 40 and 33 bytes share a block size but 100 does not, so the freed block is passed over here
    // and given out by the next call.
    EXPECT_NE(pool.Allocate(100), small);
    EXPECT_EQ(pool.Allocate(33), small);
}

TEST(BlockPool, TakesBackOnlyItsOwnBlocks) {
    BlockPool pool(k_page);
    void* block = pool.Allocate(64);
    void* foreign = std::malloc(64);
    int onStack = 0;
    EXPECT_FALSE(pool.Free(foreign));
    EXPECT_FALSE(pool.Free(&onStack));
    // Nothing of another's went onto a free list.
    EXPECT_NE(pool.Allocate(64), foreign);
    EXPECT_TRUE(pool.Free(block));
    std::free(foreign);
}

TEST(BlockPool, ASizeThatIsUsedUpGivesNothingWhileOthersStillGive) {
    BlockPool pool(k_page);
    std::vector<void*> blocks;
    while (void* block = pool.Allocate(1024))
        blocks.push_back(block);
    // The page given to the pool counts for a single size: 4096 / 1024 = 4 blocks, after which 16
    // bytes can still be had.
    EXPECT_EQ(blocks.size(), k_page / 1024);
    EXPECT_EQ(pool.Allocate(BlockPool::k_largestBlock + 1), nullptr);
    EXPECT_NE(pool.Allocate(16), nullptr);
    ASSERT_TRUE(pool.Free(blocks.back()));
    EXPECT_EQ(pool.Allocate(1000), blocks.back());
}

TEST(BlockPool, ThreadsNeverShareABlock) {
    constexpr int k_threads = 4;
    constexpr int k_rounds = 2000;
    constexpr size_t k_held = 16;
    BlockPool pool(k_page * 64);
    std::vector<std::thread> threads;
    std::vector<int> overwritten(k_threads, 0);
    for (int thread = 0; thread < k_threads; ++thread) {
        threads.emplace_back([&, thread] {
            std::vector<int*> held;
            for (int round = 0; round < k_rounds; ++round) {
                for (size_t index = 0; index < k_held; ++index) {
                    // At most 4 * 16 = 64 blocks are out at once, far below what the pool holds,
                    // so the result is used without a null check.
                    auto* block = static_cast<int*>(pool.Allocate(48));
                    *block = thread * k_rounds + round;
                    held.push_back(block);
                }
                for (int* block : held) {
                    // Thread and round make a number that no other thread writes: thread 1 uses
                    // 2000 to 3999. Each thread counts in its own element, so no lock is needed.
                    overwritten[thread] += *block != thread * k_rounds + round;
                    pool.Free(block);
                }
                held.clear();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(std::ranges::count(overwritten, 0), k_threads);
}

} // namespace
} // namespace protocol
