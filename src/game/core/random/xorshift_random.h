#pragma once

#include "game/core/prelude.h"

namespace game {

/// Marsaglia's xorshift128 from his published seeds. The run's one is `Service<XorshiftRandom>()`.
class XorshiftRandom {
public:
    std::uint32_t GetUint();
    /// From 0 to 1, both included.
    float GetFloat() { return static_cast<float>(GetUint()) * 0x1p-32f; }
    int Range(int min, int max) { return Spread(GetFloat(), min, max); }

    /// The mean of this generator and the world's, so the middle is likelier than the ends.
    float HybridRandom() { return (Rng().Value() + GetFloat()) * 0.5f; }
    std::uint8_t HybridByteRange(int min, int max) {
        return static_cast<std::uint8_t>(Spread(HybridRandom(), min, max));
    }

private:
    static int Spread(float value, int min, int max) {
        return min + TruncateToInt(value * static_cast<float>(max - min));
    }

    std::array<std::uint32_t, 4> m_state{123456789, 362436069, 521288629, 88675123};
};

enum class RandomType { RandomXorshift, RandomRange };
ENUM_NAMES(RandomType, RandomXorshift, RandomRange);

/// A developer's tool that logs how evenly a generator draws.
class RandTest final : public Component {
public:
    void GatherStatisticRandom() const;
    void Describe(Fields& fields) override;

private:
    RandomType m_randomType = RandomType::RandomXorshift;
    int m_minVal = 0;
    int m_maxVal = 3;
};

} // namespace game
