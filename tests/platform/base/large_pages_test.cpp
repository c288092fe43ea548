#include "platform/base/large_pages.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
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
    // Some 12 MiB of small blocks, which the allocator takes from the heap, each filled with its own numbers.
    std::vector<std::vector<std::uint32_t>> blocks(3072);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::uint32_t j = 0; j < 1024; ++j)
            blocks[i].push_back(static_cast<std::uint32_t>(i * 1024 + j));
    const long residentBefore = ResidentKilobytes("Rss");

    const std::size_t gathered = GatherHeapIntoLargePages();

    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::uint32_t j = 0; j < 1024; ++j)
            ASSERT_EQ(blocks[i][j], i * 1024 + j);
    EXPECT_LE(ResidentKilobytes("Rss"), residentBefore + 256);
    if (ExpectsLargePages()) {
        EXPECT_GE(gathered, 1U);
        EXPECT_GT(ResidentKilobytes("AnonHugePages"), 0);
    }
}

} // namespace
} // namespace platform
