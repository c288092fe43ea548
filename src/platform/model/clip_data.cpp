/*
 * Samples an animation track, holding the end keys outside their range and blending neighbouring
 * keys inside it.
 */
#include "platform/model/clip_data.h"

#include "platform/math/quaternion.h"

namespace platform {

Vector4 ClipTrack::Evaluate(float time) const {
    // Finds the first key strictly later than `time`, so the two keys blended never share a time.
    const size_t next = std::ranges::upper_bound(times, time) - times.begin();
    if (next == 0 || next == times.size())
        return next == 0 ? values.front() : values.back();
    const Vector4 from = values[next - 1], to = values[next];
    const float t = InverseLerp(times[next - 1], times[next], time);
    if (kind != Kind::Rotation)
        return from + (to - from) * t;
    return std::bit_cast<Vector4>(Slerp(std::bit_cast<Quaternion>(from), std::bit_cast<Quaternion>(to), t));
}

} // namespace platform
