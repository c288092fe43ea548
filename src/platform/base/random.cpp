/*
 * Provides two generators whose sequences depend only on the seed and the calls made. One steps a
 * 64-bit state and scrambles it; the other keeps a circular table of 55 numbers, where each draw
 * replaces an entry with the difference of two. Draws must come in the same order wherever results
 * have to agree.
 */
#include "platform/base/random.h"

#include <limits>

namespace platform {
namespace {

constexpr std::int32_t k_modulus = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t k_seedConstant = 161803398;

std::int32_t WrappingDifference(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t ModularDifference(std::int32_t a, std::int32_t b) {
    const std::int32_t difference = WrappingDifference(a, b);
    return difference < 0 ? difference + k_modulus : difference;
}

} // namespace

// SplitMix64.
std::uint64_t Random::NextBits() {
    std::uint64_t bits = m_state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

float Random::Value() {
    // A float holds 24-bit integers exactly, so the largest draw gives exactly 1.
    constexpr std::uint64_t largest = (1 << 24) - 1;
    return static_cast<float>(NextBits() & largest) / largest;
}

int Random::Range(int min, int max) {
    // An empty range returns without advancing the state.
    if (max <= min)
        return min;
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextBits() % span));
}

SeededRandom::SeededRandom(std::int32_t seed) {
    // The smallest integer has no positive counterpart, so it is clamped instead of negated.
    const std::int32_t magnitude = seed < -k_modulus ? k_modulus : seed < 0 ? -seed : seed;
    std::int32_t previous = m_table[k_size - 1] = k_seedConstant - magnitude;
    std::int32_t current = 1;
    for (int i = 1; i < k_size - 1; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on fill slots 1 to 54 once
        // each.
        m_table[21 * i % (k_size - 1)] = current;
        previous = std::exchange(current, ModularDifference(previous, current));
    }
    for (int pass = 0; pass < 4; ++pass)
        for (int i = 1; i < k_size; ++i)
            m_table[i] = ModularDifference(m_table[i], m_table[1 + (i + 30) % (k_size - 1)]);
}

std::int32_t SeededRandom::Next() {
    m_next = m_next % (k_size - 1) + 1;
    m_lagged = m_lagged % (k_size - 1) + 1;
    // Lowering this one value keeps NextDouble below 1.
    const bool wouldBeModulus = WrappingDifference(m_table[m_next], m_table[m_lagged]) == k_modulus;
    return m_table[m_next] = wouldBeModulus ? k_modulus - 1 : ModularDifference(m_table[m_next], m_table[m_lagged]);
}

double SeededRandom::NextDouble() {
    return Next() * (1.0 / k_modulus);
}

int SeededRandom::Next(int min, int max) {
    // The offset is truncated before min is added, so a negative min does not change the rounding.
    return static_cast<int>(min + static_cast<std::int64_t>(NextDouble() * (static_cast<double>(max) - min)));
}

} // namespace platform
