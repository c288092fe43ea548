#pragma once

#include <span>
#include <vector>

// The arithmetic of the prize wheel, apart from its screen.

namespace game::LuckyWheelSpin {

constexpr int k_countSectors = 36;
constexpr int k_startSectors = 16;
constexpr float k_degreesPerCard = 10;
constexpr float k_fullCircles = 2;
constexpr float k_maxLerpRotationTime = 15;
constexpr float k_offsetAngle = 5.5f;
/// The spin is stepped this finely, so that the pointer meets every peg.
constexpr float k_stepSeconds = 0.0005f;

/// The index that a uniform `r` in [0, 1] lands on; a weight of infinity wins at once. Weights of 0 or less and NaNs
/// never win. When rounding leaves `r` beyond the total, the last positive weight wins; -1 only when there is none.
int GetRandomWeightedIndex(std::span<const float> weights, float r);

/// For 16 entries, entries 8 to 15 followed by 0 to 7; any other list as it is.
template <typename T>
std::vector<T> ShiftLastEightToFront(const std::vector<T>& list) {
    if (list.size() != k_startSectors)
        return list;
    std::vector<T> shifted(list.begin() + 8, list.end());
    shifted.insert(shifted.end(), list.begin(), list.begin() + 8);
    return shifted;
}

/// The entry of the formed list (true) or of its shifted copy (false) that card `card` shows, and which one.
struct CardEntry {
    int index = 0;
    bool fromShifted = false;
};
CardEntry EntryOfCard(int card, int sectorCount);

/// The wheel's angle and phase, stepped by `Step`.
struct SpinState {
    float angle = 0;
    float startAngle = 0;
    float finalAngle = 0;
    float time = 0;
    /// The eased progress, which the pointer reads.
    float progression = 0;
    bool started = false;
    bool easingBack = false;

    void Start(int sector, float currentAngle);
    /// One step of `dt` seconds; true in the step in which the wheel comes to rest.
    bool Step(float dt);
};

/// Rounds to one decimal, halves to even.
float RoundToTenth(float value);

} // namespace game::LuckyWheelSpin
