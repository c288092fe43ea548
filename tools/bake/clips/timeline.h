#pragma once

#include "platform/tween/ease.h"
#include "tools/bake/clips/pose.h"

namespace bake {

struct Share {
    Setting setting;
    float weight = 1;
};

/// A moment of a clip. Each channel is a weighted sum of nearby keys, left unsummed because goals may lie in different
/// spaces.
using Moment = std::map<std::pair<int, Channel>, std::vector<Share>>;

/// A time in seconds, or a percentage of the clip's length.
float ReadTime(const Value& context, std::string_view text, float length);

/// The keys of a clip, sorted out by channel.
class Timeline {
public:
    Timeline(const Value& clip, const PoseParser& poses, float length, bool loop);

    Moment At(float time) const;

private:
    struct Key {
        float time = 0;
        Setting setting;
        /// How this key is approached; without one, on a curve through its neighbours.
        std::optional<Ease> easing;
    };
    using Track = std::vector<Key>;

    std::vector<Share> Sample(const Track& track, float time) const;
    void AddTangent(const Track& track, size_t key, float weight, std::vector<Share>& shares) const;

    std::map<std::pair<int, Channel>, Track> m_tracks;
    float m_length;
    bool m_loop;
};

} // namespace bake
