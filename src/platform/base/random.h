#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <utility>

namespace platform {

/// The everyday generator. A world has one, `Rng()`, so that one seed gives one match.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t NextBits();
    /// From 0 to 1, both included.
    float Value();
    /// `max` is excluded; an empty range gives `min`.
    int Range(int min, int max);
    /// `max` is included.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    int Index(std::size_t count) { return Range(0, static_cast<int>(count)); }

    /// One element of a container that is not empty.
    template <typename Items>
    auto& Pick(Items& items) {
        return *std::next(std::begin(items), Index(std::size(items)));
    }

    template <typename Items>
    void Shuffle(Items& items) {
        using std::swap;
        for (std::size_t count = std::size(items); count > 1; --count)
            swap(items[count - 1], items[Index(count)]);
    }

private:
    std::uint64_t m_state;
};

/// Knuth's subtractive generator, for whatever every client must compute alike from a shared seed.
class SeededRandom {
public:
    explicit SeededRandom(std::int32_t seed);

    /// From 0 up to, but not including, the largest 32-bit integer.
    std::int32_t Next();
    /// From 0 up to, but not including, 1.
    double NextDouble();
    int Next(int max) { return Next(0, max); }
    int Next(int min, int max);

private:
    static constexpr int k_size = 56;

    std::array<std::int32_t, k_size> m_table{};
    int m_next = 0;
    int m_lagged = 21;
};

} // namespace platform
