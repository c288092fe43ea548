#pragma once

#include "platform/animation/animation_clip.h"
#include "platform/tween/ease.h"

namespace platform {

/// The keys of one property, as assets/clips has them. Rotations are keyed as Euler angles, so that they can spin.
struct AuthoredTrack {
    struct Key {
        float time = 0;
        Vector4 value;
        /// How this key is approached.
        Ease easing = Ease::Linear;
    };

    ClipChannel channel;
    std::vector<Key> keys;

    Vector4 Evaluate(float time) const;
};

/// The YAML form of an `AnimationClip`.
struct AuthoredClip {
    float length = 0;
    bool loop = false;
    std::vector<AuthoredTrack> tracks;
    std::vector<ClipEvent> events;

    void Describe(Fields& fields);

private:
    void AddTracks(const Node& objects, Ease usualEasing);
    void AddEvents(const Node& marks);
};

} // namespace platform
