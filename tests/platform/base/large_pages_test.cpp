#include "platform/base/large_pages.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <malloc.h>
#include <string>
#include <vector>

namespace platform {
namespace {

long ResidentKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/smaps_rollup");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field + ":"))
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

/// Whether this build's heap can be gathered here: the sanitiser's allocator keeps its blocks outside the heap.
bool ExpectsLargePages() {
#ifdef STORMVALE_SANITIZE
    return false;
#else
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    return !modes.empty() && modes.find("[never]") == std::string::npos;
#endif
}

TEST(LargePages, GatheringKeepsWhatTheHeapHoldsAndTheMemoryInUse) {
    // Some 24 MiB of blocks, which the allocator takes from the heap, each filled with its own numbers; then a hole of
    // 1 MiB in the middle, given back to the system, which the stretches around it must not take again.
    constexpr std::size_t k_blockLength = 4096;
    std::vector<std::vector<std::uint32_t>> blocks(1536);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        blocks[i].reserve(k_blockLength);
        for (std::uint32_t j = 0; j < k_blockLength; ++j)
            blocks[i].push_back(static_cast<std::uint32_t>(i * k_blockLength + j));
    }
    const auto isInHole = [](std::size_t block) { return block >= 768 && block < 832; };
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (isInHole(i))
            std::vector<std::uint32_t>().swap(blocks[i]);
    malloc_trim(0);
    // The anonymous memory alone: the gatherer's own code, read from the file on its first call, adds to the rest.
    const long anonymousBefore = ResidentKilobytes("Anonymous");

    const std::size_t gathered = GatherHeapIntoLargePages();

    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::uint32_t j = 0; j < blocks[i].size(); ++j)
            ASSERT_EQ(blocks[i][j], i * k_blockLength + j);
    EXPECT_LE(ResidentKilobytes("Anonymous"), anonymousBefore + 256);
    if (ExpectsLargePages()) {
        EXPECT_GE(gathered, 1U);
        EXPECT_GT(ResidentKilobytes("AnonHugePages"), 0);
    }
}

} // namespace
} // namespace platform
