#pragma once

#include <span>

#include "platform/animation/animated_properties.h"
#include "platform/assets/asset.h"
#include "platform/model/clip_data.h"

namespace platform {

/// One property of one object that a clip animates.
struct ClipChannel {
    /// As a `property`: the animator's float parameter that `target` names.
    static constexpr std::string_view k_parameter = "parameter";

    /// "." for the animated object itself, or what `FindChild` takes.
    std::string target;
    std::string property;
    ValueKind kind = ValueKind::Number;
    /// The clips of a skeleton also play on models that lack some of its bones.
    bool isBone = false;

    bool operator==(const ClipChannel&) const = default;
};

/// A stretch of animation: of a model ("humanoid#jog"), or of any properties, written in assets/clips.
/// Its channels are sampled evenly when it loads, so that playing it needs no search for keys.
class AnimationClip final : public Asset {
public:
    static constexpr std::string_view k_folder = "clips";

    /// The two frames around a moment, each with a value for every channel.
    struct Frames {
        const Vector4* before;
        const Vector4* after;
        float fraction;

        Vector4 Value(size_t channel, ValueKind kind) const {
            return kind == ValueKind::Switch ? before[channel]
                                             : before[channel] * (1 - fraction) + after[channel] * fraction;
        }
    };

    AnimationClip() = default;
    explicit AnimationClip(const ClipData& data);

    float Length() const { return m_length; }
    bool IsLooping() const { return m_isLooping; }
    std::span<const ClipChannel> Channels() const { return m_channels; }
    /// In the order of time.
    std::span<const ClipEvent> Events() const { return m_events; }

    /// `progress` runs from 0 to 1. Inline, since a mix asks it of every clip that it sums.
    Frames At(float progress) const {
        const float position = progress > 0 ? std::min(progress, 1.0f) * static_cast<float>(m_lastFrame) : 0;
        const int frame = TruncateToInt(position);
        const Vector4* before = m_values.data() + static_cast<size_t>(frame) * m_frameSize;
        return {before, frame < m_lastFrame ? before + m_frameSize : before, position - static_cast<float>(frame)};
    }

    /// Appends the events that playback passes from one progress to a later one. In a loop, progress goes on past 1.
    /// An event at exactly `from` counts only when playback starts there. Inline, since most clips have none.
    void CollectEvents(double from, double to, bool isStart, bool loop, std::vector<const ClipEvent*>& events) const {
        if (!m_events.empty())
            CollectOwnEvents(from, to, isStart, loop, events);
    }

    void Read(Node node, Assets& assets) override;

private:
    using Sampler = std::function<Vector4(float time)>;

    void Record(std::span<const Sampler> samplers);
    void CollectOwnEvents(double from, double to, bool isStart, bool loop, std::vector<const ClipEvent*>& events) const;

    std::vector<ClipChannel> m_channels;
    /// Frame after frame.
    std::vector<Vector4> m_values;
    std::vector<ClipEvent> m_events;
    int m_lastFrame = 0;
    /// The values of one frame, one for each channel.
    size_t m_frameSize = 0;
    float m_length = 0;
    bool m_isLooping = false;
};

/// A clip of assets/clips, or "model#clip". Null when there is none.
const AnimationClip* LoadClip(std::string_view name);

template <>
struct Codec<const AnimationClip*> {
    static void Read(const AnimationClip*& clip, const Node& node, const ReadContext& context);
};

/// A component that hears the clip events of the `Animator` or `ClipPlayer` on its object.
class ClipEventListener {
public:
    virtual void OnClipEvent(const ClipEvent& event) = 0;

protected:
    ~ClipEventListener() = default;
};

} // namespace platform
