/*
 * Splits the key poses of a clip into one track per node and channel, and samples these at any
 * time. ReadKeys gathers and sorts the keys, and the constructor fills the gaps so that each track
 * has a key at time 0. At asks Sample for the two keys around a time as weighted shares. Where no
 * easing is named, AddTangent adds further shares that bend the path into a smooth curve.
 */
#include "tools/bake/clips/timeline.h"

#include <algorithm>

namespace bake {
namespace {

struct KeyPose {
    float time = 0;
    Pose pose;
    /// A key that names a pose sets every channel; a bare map of bones sets only those.
    bool isWhole = true;
    std::optional<Ease> easing;
};

std::optional<Ease> ReadEasing(const Value& name) {
    // No value stands for the smooth curve, which is also what a clip gets when it names nothing.
    if (!name || name.Text() == "Smooth")
        return std::nullopt;
    const std::optional<Ease> easing = ParseEnum<Ease>(name.Text());
    if (!easing)
        name.Fail(fmt::format("there is no easing '{}'", name.Text()));
    return easing;
}

std::vector<KeyPose> ReadKeys(const Value& clip, const PoseParser& poses, float length) {
    std::vector<KeyPose> keys;
    for (const auto& [time, key] : clip["keys"].Entries())
        keys.push_back({ReadTime(key, time, length), poses.Read(key), !key.IsMap() || key["pose"],
                        ReadEasing(key["ease"] ? key["ease"] : clip["ease"])});
    // The second half repeats the first with sides exchanged: in a clip of one second, keys at 0
    // and 0.25 gain mirrored ones at 0.5 and 0.75. The loop runs over a copy because it appends to
    // the list.
    if (clip["alternate"].Flag())
        for (const KeyPose& key : std::vector(keys))
            keys.push_back({key.time + length / 2, poses.Mirrored(key.pose), key.isWhole, key.easing});
    std::ranges::stable_sort(keys, {}, &KeyPose::time);
    return keys;
}

} // namespace

float ReadTime(const Value& context, std::string_view text, float length) {
    // In a clip of 2 seconds, "25%" is 0.5.
    const float time = text.ends_with('%') ? context.Calculate(text.substr(0, text.size() - 1)) / 100 * length
                                           : context.Calculate(text);
    if (time < 0 || time > length)
        context.Fail(fmt::format("the time {} lies outside the clip", text));
    return time;
}

Timeline::Timeline(const Value& clip, const PoseParser& poses, float length, bool loop)
    : m_length(length), m_loop(loop) {
    const std::vector<KeyPose> keys = ReadKeys(clip, poses, length);
    Pose base = poses.Read(clip["pose"]);
    // Channels that appear in keys but not in the clip's own pose fall back to rest; those already
    // there keep their setting.
    for (const KeyPose& key : keys)
        for (const auto& [target, setting] : key.pose)
            base.try_emplace(target, Setting::Rest(target.second));

    for (const auto& [target, fallback] : base) {
        Track& track = m_tracks[target];
        // A whole key that leaves a channel out sends it back to the fallback. A partial key adds
        // nothing, and the channel passes straight through to its next key.
        for (const KeyPose& key : keys)
            if (const auto found = key.pose.find(target); found != key.pose.end() || key.isWhole)
                track.push_back({key.time, found == key.pose.end() ? fallback : found->second, key.easing});
        // Sample steps back one key from the first later one, and so needs a key at 0.
        if (track.empty() || track.front().time > 0)
            track.insert(track.begin(), {0, fallback, ReadEasing(clip["ease"])});
        // A loop ends on a copy of its first key, which makes the last stretch lead back to the
        // start.
        if (loop && track.back().time < length)
            track.push_back({length, track.front().setting, track.front().easing});
    }
}

Moment Timeline::At(float time) const {
    Moment moment;
    for (const auto& [target, track] : m_tracks)
        moment[target] = Sample(track, time);
    return moment;
}

std::vector<Share> Timeline::Sample(const Track& track, float time) const {
    // This finds the first key strictly later than the time. Of several keys at one time the last
    // therefore wins, and the span divided by below is never zero.
    const auto next = static_cast<size_t>(std::ranges::upper_bound(track, time, {}, &Key::time) - track.begin());
    if (next == track.size())
        return {{track.back().setting}};
    const Key& from = track[next - 1];
    const Key& to = track[next];
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;

    // The key being approached decides the easing. The smooth curve is a cubic Hermite spline,
    // whose slopes at both keys are added as shares below.
    const float progress = to.easing ? platform::Evaluate(*to.easing, t) : t * t * (3 - 2 * t);
    std::vector<Share> shares{{from.setting, 1 - progress}, {to.setting, progress}};
    if (!to.easing) {
        AddTangent(track, next - 1, span * t * (1 - t) * (1 - t), shares);
        AddTangent(track, next, -span * t * t * (1 - t), shares);
    }
    return shares;
}

/// The slope through a key's neighbours. It is flat at the ends of a clip and of a hold, so that what is held does not
/// drift.
void Timeline::AddTangent(const Track& track, size_t key, float weight, std::vector<Share>& shares) const {
    const size_t last = track.size() - 1;
    const bool isEnd = key == 0 || key == last;
    if (isEnd && !(m_loop && track.front().setting == track.back().setting))
        return;
    // At the seam of a loop the neighbours lie on either side of it. With keys at 0, 0.25, 0.75
    // and 1, they are those at 0.75 and 0.25, and adding the length makes the span 0.5 instead of
    // -0.5.
    const Key& before = track[isEnd ? last - 1 : key - 1];
    const Key& after = track[isEnd ? 1 : key + 1];
    const Setting& own = track[key].setting;
    // Settings in different spaces have no meaningful difference, so there the slope stays flat.
    if (before.setting == own || after.setting == own || before.setting.space != after.setting.space)
        return;
    const float span = after.time - before.time + (isEnd ? m_length : 0);
    // The two weights cancel out, so a slope leaves the total weight of the shares unchanged.
    shares.push_back({after.setting, weight / span});
    shares.push_back({before.setting, -weight / span});
}

} // namespace bake
