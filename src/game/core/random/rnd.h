#pragma once

#include "game/core/prelude.h"

namespace game::Rnd {

/// `max` is excluded. It draws from the world's generator, so that one seed gives one match.
inline int Range(int min, int max) {
    if (min > max)
        throw std::invalid_argument("Rnd:Range: min cannot be greater than max");
    return Rng().Range(min, max);
}

inline float Value() {
    return Rng().Value();
}

} // namespace game::Rnd
