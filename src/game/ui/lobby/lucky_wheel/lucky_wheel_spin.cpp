/*
 * Draws a prize by weight, maps cards to list entries and turns the wheel to the drawn sector.
 * Start fixes the final angle, and Step is then called until it returns true. The turn has two
 * phases over one state: an eased run past the goal, then a slow creep back to it.
 */
#include "game/ui/lobby/lucky_wheel/lucky_wheel_spin.h"

#include <algorithm>
#include <cmath>

namespace game::LuckyWheelSpin {

int GetRandomWeightedIndex(std::span<const float> weights, float r) {
    if (weights.empty())
        return -1;
    float sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const float weight = weights[i];
        if (std::isinf(weight) && weight > 0)
            return static_cast<int>(i);
        if (weight >= 0)
            sum += weight;
    }
    // Shares add up in list order: weights {1, 0, 3} give 0.25 and then 1, so r = 0.3 lands on
    // index 2.
    float total = 0;
    int lastPositive = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const float weight = weights[i];
        if (!(weight > 0))
            continue;
        lastPositive = static_cast<int>(i);
        total += weight / sum;
        if (r <= total)
            return lastPositive;
    }
    // The shares may add up to a hair below 1.
    return lastPositive;
}

CardEntry EntryOfCard(int card, int sectorCount) {
    if (sectorCount <= 0)
        return {};
    // With 16 sectors, cards 20 to 35 read the shifted copy; card 20 gets index 4.
    return {card % sectorCount, card >= k_countSectors - sectorCount};
}

float RoundToTenth(float value) {
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
}

void SpinState::Start(int sector, float currentAngle) {
    time = 0;
    progression = 0;
    easingBack = false;
    started = true;
    // Two full turns keep this positive for sectors 0 to 35: sector 3 gives 690, which rests at
    // 330.
    finalAngle = -k_degreesPerCard * static_cast<float>(sector) + 360 * k_fullCircles;
    startAngle = currentAngle;
}

bool SpinState::Step(float dt) {
    if (!started)
        return false;
    if (!easingBack) {
        time += dt;
        const float p = time / k_maxLerpRotationTime;
        progression = p * p * p * (10 + p * (6 * p - 15));
        if (time < k_maxLerpRotationTime) {
            angle = startAngle + (finalAngle + k_offsetAngle - startAngle) * std::clamp(progression, 0.0f, 1.0f);
            return false;
        }
        easingBack = true;
    }
    const float read = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
    const float target = std::fmod(finalAngle, 360.0f);
    // The aim lies 5.5 degrees beyond the goal, so the angle crosses it while still moving: for
    // 330, from 335.5 towards 324.5.
    angle = read + ((target - k_offsetAngle) - read) * std::clamp(0.5f * dt, 0.0f, 1.0f);
    // The creep back is so slow that a step never passes over the resting place.
    const float after = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
    if (RoundToTenth(after) != target && !(RoundToTenth(after) == 360.0f && target == 0))
        return false;
    angle = target;
    started = false;
    easingBack = false;
    return true;
}

} // namespace game::LuckyWheelSpin
