#pragma once

#include <bit>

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

/// The lanes of `lanes` in the order named.
template <int first, int second, int third, int fourth>
Lanes Pick(Lanes lanes) {
    return __builtin_shufflevector(lanes, lanes, first, second, third, fourth);
}

} // namespace platform
