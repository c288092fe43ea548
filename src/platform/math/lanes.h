#pragma once

#include <bit>
#include <cstdint>

namespace platform {

/// Four floats worked on at once. Each lane takes the operations of the one-float code that it stands for in the same
/// order, so that the results are the same to the bit.
using Lanes = float __attribute__((vector_size(16)));

template <typename Four>
Lanes ToLanes(const Four& four) {
    return std::bit_cast<Lanes>(four);
}

template <typename Four>
Four FromLanes(Lanes lanes) {
    return std::bit_cast<Four>(lanes);
}

/// The same in every lane; a sum with zero would not keep the sign of a zero.
inline Lanes Splat(float value) {
    return Lanes{value, value, value, value};
}

/// What a comparison of lanes gives: every bit of a lane set where it holds.
using LaneMask = int __attribute__((vector_size(16)));

/// A bit for each lane of `mask` that holds, the first lane's lowest.
inline unsigned LaneBits(LaneMask mask) {
#ifdef __SSE__
    return static_cast<unsigned>(__builtin_ia32_movmskps(std::bit_cast<Lanes>(mask)));
#else
    return (mask[0] & 1u) | (mask[1] & 2u) | (mask[2] & 4u) | (mask[3] & 8u);
#endif
}

/// Whether every lane of every value is finite and none is a negative zero. Zeros of either sign added to such a
/// value, or such a value added to zeros, give it back to the bit, and so does its product with one; its product with
/// zero is a zero.
template <typename... Four>
bool AreFiniteWithoutNegativeZero(const Four&... values) {
    const LaneMask negativeZero{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    // A finite value less itself is zero; an unending one or NaN gives NaN, which the sum keeps.
    const Lanes differences = ((ToLanes(values) - ToLanes(values)) + ...);
    const LaneMask found = ((std::bit_cast<LaneMask>(ToLanes(values)) == negativeZero) | ...);
    return LaneBits(found | (differences != Lanes{})) == 0;
}

/// The lanes of `lanes` in the order named.
template <int first, int second, int third, int fourth>
Lanes Pick(Lanes lanes) {
    return __builtin_shufflevector(lanes, lanes, first, second, third, fourth);
}

} // namespace platform
