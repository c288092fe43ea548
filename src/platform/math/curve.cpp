/*
 * Sorts a curve's keys once, when it is built, so that evaluation can find the segment by binary
 * search.
 */
#include "platform/math/curve.h"

#include <algorithm>

namespace platform {

Curve::Curve(std::vector<Key> keys) : m_keys(std::move(keys)) {
    std::ranges::stable_sort(m_keys, {}, &Key::time);
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty())
        return 0;
    // Finds the first key strictly later than `time`, so `span` below is above zero even where
    // keys share a time; there the last one given applies.
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::time);
    if (next == m_keys.begin())
        return m_keys.front().value;
    if (next == m_keys.end())
        return m_keys.back().value;

    // A cubic Hermite segment, written as the straight line plus what each slope adds to it.
    const Key& previous = next[-1];
    const float span = next->time - previous.time;
    const float rise = next->value - previous.value;
    const float t = (time - previous.time) / span;
    // `EaseInOut(0, 1)` at 0.25 has both bends at -1 and gives 0.25 - 0.09375 = 0.15625.
    const float bendIn = previous.slope ? *previous.slope * span - rise : 0;
    const float bendOut = next->slope ? *next->slope * span - rise : 0;
    return previous.value + rise * t + t * (1 - t) * ((1 - t) * bendIn - t * bendOut);
}

} // namespace platform
