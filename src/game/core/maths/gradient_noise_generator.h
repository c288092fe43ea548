#pragma once

#include "platform/math/scalar.h"

namespace game {

/// Signed two-dimensional noise at one frequency.
struct GradientNoiseGenerator {
    int seed = 0;
    float frequency = 1;

    /// The seed picks a slice of the noise between two lattice planes, so that no axis runs along its zeroes.
    float GetNoise(float x, float y) const {
        return platform::GradientNoise(x * frequency, y * frequency, static_cast<float>(seed) + 0.37f);
    }
};

constexpr GradientNoiseGenerator k_shakeNoise{1337, 2.18f};
constexpr GradientNoiseGenerator k_sprintShakeNoise{1337, 50};

} // namespace game
