#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace bake {

/// Chance without state: the same seed always rolls the same, so editing one shape does not reshuffle the others.
class Dice {
public:
    Dice Fork(uint32_t salt) const;
    Dice Fork(std::string_view salt) const;
    float Roll(float low = 0, float high = 1) const;

private:
    uint32_t m_seed = 0;
};

using VariableReader = std::function<float(std::string_view name)>;

/// Works out arithmetic such as `width / 2 + 0.1`, `3 * sin(360 * t)` or `0.8~1.2` (a random value in that range).
/// Throws `std::invalid_argument` at a syntax error.
float Evaluate(std::string_view expression, const VariableReader& variables, Dice dice);

} // namespace bake
