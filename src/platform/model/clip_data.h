#pragma once

#include "platform/math/vector.h"

#include <string>
#include <vector>

namespace platform {

/// A mark in a clip, raised when playback passes it.
struct ClipEvent {
    /// Seconds from the clip's start.
    float time = 0;
    /// What to do: the method that a listener should run.
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string text;
};

/// The keys of one property of one node. Values between keys are interpolated linearly.
struct ClipTrack {
    /// A `Parameter` track drives the animator's float parameter named `target`, and keeps its value in x.
    enum class Kind { Position, Rotation, Scale, Parameter };

    std::string target;
    Kind kind = Kind::Position;
    /// Ascending, and never empty.
    std::vector<float> times;
    std::vector<Vector4> values;

    Vector4 Evaluate(float time) const;
};

/// An animation as a model file holds it. Playback uses an `AnimationClip` made from this.
struct ClipData {
    /// Seconds.
    static constexpr float k_longest = 600;

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;
};

} // namespace platform
