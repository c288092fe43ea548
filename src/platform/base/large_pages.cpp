/*
 * Asks the kernel to back fully resident stretches of the heap with large pages. The heap's
 * address range comes from the process's own list of mappings, and is then tested and collapsed
 * one aligned stretch at a time. The gatherer's thread sleeps until a request sets a flag, and
 * runs one pass for each time it finds the flag set.
 */
#include "platform/base/large_pages.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

// Older system headers lack it; the kernel has had it since 6.1 and refuses it before then, which is harmless.
#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25
#endif

namespace platform {
namespace {

// 2 MiB. The rounding mask further down relies on this being a power of two.
constexpr std::uintptr_t k_largePage = std::uintptr_t{2} << 20;

struct Span {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

/// A line of the kernel's list of mappings begins with the mapping's addresses, "begin-end", in hexadecimal.
std::optional<Span> ParseSpan(std::string_view line) {
    Span span;
    const char* const end = line.data() + line.size();
    // Parsing stops at the first character that is no hexadecimal digit, which must be the dash;
    // the second number ends at the space after it.
    const auto first = std::from_chars(line.data(), end, span.begin, 16);
    if (first.ec != std::errc{} || first.ptr == end || *first.ptr != '-')
        return std::nullopt;
    if (std::from_chars(first.ptr + 1, end, span.end, 16).ec != std::errc{})
        return std::nullopt;
    return span;
}

std::vector<Span> HeapSpans() {
    std::vector<Span> spans;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.ends_with("[heap]"))
            if (const std::optional<Span> span = ParseSpan(line))
                spans.push_back(*span);
    return spans;
}

bool IsWhollyResident(std::uintptr_t begin) {
    static const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident(k_largePage / pageSize);
    // mincore fills one byte a page, with residency in the lowest bit: 512 bytes when pages are 4
    // KiB. A range it refuses counts as not resident.
    if (mincore(reinterpret_cast<void*>(begin), k_largePage, resident.data()) != 0)
        return false;
    return std::ranges::all_of(resident, [](unsigned char page) { return (page & 1) != 0; });
}

} // namespace

std::size_t GatherHeapIntoLargePages() {
    std::size_t gathered = 0;
    for (const Span& span : HeapSpans()) {
        // Rounds up to the next boundary. A heap from 0x300000 to 0x900000 starts at 0x400000 and
        // yields two stretches; a third would end at 0xA00000, past the heap.
        const std::uintptr_t first = (span.begin + k_largePage - 1) & ~(k_largePage - 1);
        for (std::uintptr_t begin = first; begin + k_largePage <= span.end; begin += k_largePage)
            if (IsWhollyResident(begin) && madvise(reinterpret_cast<void*>(begin), k_largePage, MADV_COLLAPSE) == 0)
                ++gathered;
    }
    return gathered;
}

// `m_thread` is declared last, so the mutex, condition and flag exist before the thread starts,
// and it is stopped and joined before they are destroyed.
LargePageGatherer::LargePageGatherer() : m_thread([this](std::stop_token stop) { Run(stop); }) {}

void LargePageGatherer::Request() {
    {
        const std::scoped_lock lock(m_mutex);
        m_isRequested = true;
    }
    m_asked.notify_one();
}

void LargePageGatherer::Run(std::stop_token stop) {
    while (true) {
        {
            std::unique_lock lock(m_mutex);
            // False only when a stop is asked for and no request is pending, so a pending request
            // is still served before the thread ends.
            if (!m_asked.wait(lock, stop, [this] { return m_isRequested; }))
                return;
            // Cleared before the work, so a request made during a pass causes another. The lock is
            // released by then, so `Request` does not wait for the pass.
            m_isRequested = false;
        }
        GatherHeapIntoLargePages();
    }
}

} // namespace platform
