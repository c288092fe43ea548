/*
 * Draws numbers from a four-word state, and lets RandTest log how often each value of a range
 * comes up.
 */
#include "game/core/random/xorshift_random.h"

namespace game {

std::uint32_t XorshiftRandom::GetUint() {
    const auto [x, y, z, w] = m_state;
    const std::uint32_t t = x ^ x << 11;
    // The words move down one place and the new one, mixed from the oldest and the newest, becomes
    // last.
    m_state = {y, z, w, w ^ w >> 19 ^ t ^ t >> 8};
    return m_state.back();
}

void RandTest::Describe(Fields& fields) {
    fields.Optional("randomType", m_randomType);
    fields.Optional("minVal", m_minVal);
    fields.Optional("maxVal", m_maxVal);
}

void RandTest::GatherStatisticRandom() const {
    constexpr int k_iterations = 1000;
    std::map<int, int> counts;
    // The second choice averages two generators: for 0 to 3, about 222, 556 and 222 draws of 0, 1
    // and 2 are to be expected.
    for (int i = 0; i < k_iterations; ++i)
        ++counts[m_randomType == RandomType::RandomRange
                     ? Rng().Range(m_minVal, m_maxVal)
                     : Service<XorshiftRandom>().HybridByteRange(m_minVal, m_maxVal)];
    std::string lines;
    for (const auto& [number, count] : counts)
        lines += fmt::format("      Number[{}] repeats[{}]\n", number, count);
    LogWarning("RandomType[{}]\n{{\n{}}}", EnumName(m_randomType), lines);
}

} // namespace game
