/*
 * Turns a model's tracks or an authored clip into evenly spaced frames of values. Both ways in
 * fill the channels and the samplers in the same order and then call `Record`, which lays out the
 * values that `At` reads. `LoadClip` picks the source by the form of the name, and the codec lets
 * a node refer to a clip by that name.
 */
#include "platform/animation/animation_clip.h"

#include <map>

#include <fmt/core.h>

#include "platform/animation/authored_clip.h"
#include "platform/model/model.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

constexpr float k_framesPerSecond = 60;

ClipChannel ChannelOf(const ClipTrack& track) {
    switch (track.kind) {
    case ClipTrack::Kind::Position: return {track.target, "position", ValueKind::Vector, true};
    case ClipTrack::Kind::Rotation: return {track.target, "rotation", ValueKind::Rotation, true};
    case ClipTrack::Kind::Scale: return {track.target, "scale", ValueKind::Vector, true};
    default: return {track.target, std::string(ClipChannel::k_parameter), ValueKind::Number};
    }
}

/// The clips of models, each made when it is first asked for.
struct ModelClips {
    // Keyed by the address of the model's clip data. A map's nodes stay in place, so the pointers
    // that `LoadClip` gives out hold while further clips are added.
    std::map<const ClipData*, AnimationClip> clips;
};

} // namespace

AnimationClip::AnimationClip(const ClipData& data)
    : m_events(data.events), m_length(data.length), m_isLooping(data.loop) {
    std::vector<Sampler> samplers;
    for (const ClipTrack& track : data.tracks) {
        m_channels.push_back(ChannelOf(track));
        // The sampler refers to the track without copying it, so it must not be kept beyond this
        // call.
        samplers.emplace_back([&track](float time) { return track.Evaluate(time); });
    }
    Record(samplers);
}

void AnimationClip::Read(Node node, Assets& assets) {
    const auto authored = ReadValue<AuthoredClip>(node, ReadContext(assets));
    m_length = authored.length;
    m_isLooping = authored.loop;
    m_events = authored.events;
    std::vector<Sampler> samplers;
    for (const AuthoredTrack& track : authored.tracks) {
        m_channels.push_back(track.channel);
        samplers.emplace_back([&track](float time) { return track.Evaluate(time); });
    }
    Record(samplers);
}

void AnimationClip::Record(std::span<const Sampler> samplers) {
    std::ranges::stable_sort(m_events, {}, &ClipEvent::time);
    // At least 1, so that even a clip of length 0 has two frames and the division below is
    // defined. A clip of 0.5 s gets 30 here, and so 31 frames.
    m_lastFrame = std::max(1, RoundToInt(m_length * k_framesPerSecond));
    m_frameSize = samplers.size();
    m_values.reserve(static_cast<size_t>(m_lastFrame + 1) * m_frameSize);
    for (int frame = 0; frame <= m_lastFrame; ++frame) {
        for (size_t channel = 0; channel < samplers.size(); ++channel) {
            // Frames are spread over the length, so the last one falls on its end. At 0.51 s, 30.6
            // rounds to 31 and the step is 0.51 / 31 s, not quite a sixtieth.
            Vector4 value = samplers[channel](static_cast<float>(frame) / static_cast<float>(m_lastFrame) * m_length);
            // Of the two quaternions for a rotation, take the one nearer the frame before, so that frames can be mixed
            // as they are.
            if (frame > 0 && m_channels[channel].kind == ValueKind::Rotation)
                value = value * Sign(Dot(Unpack<Quaternion>(value),
                                         Unpack<Quaternion>(m_values[m_values.size() - samplers.size()])));
            m_values.push_back(value);
        }
    }
}

void AnimationClip::CollectOwnEvents(double from, double to, bool isStart, bool loop,
                                     std::vector<const ClipEvent*>& events) const {
    // The whole part of a looping progress is its pass. From 0.9 to 1.2, passes 0 and 1 are tried:
    // an event a tenth into the clip lies at 0.1 and 1.1, and only the second is collected.
    const int lastPass = loop ? FloorToInt(to) : 0;
    for (int pass = loop ? FloorToInt(from) : 0; pass <= lastPass; ++pass) {
        for (const ClipEvent& event : m_events) {
            // An event timed past the end counts at the end of its pass; in a clip of length 0 all
            // events lie at the start.
            const double at = static_cast<double>(pass) + (m_length > 0 ? Clamp01(event.time / m_length) : 0);
            if ((at > from || (isStart && at == from)) && at <= to)
                events.push_back(&event);
        }
    }
}

const AnimationClip* LoadClip(std::string_view name) {
    const size_t mark = name.find('#');
    if (mark == name.npos)
        return LoadAsset<AnimationClip>(name);
    const Model* model = LoadAsset<Model>(name.substr(0, mark));
    if (!model)
        return nullptr;
    const auto data = std::ranges::find(model->clips, name.substr(mark + 1), &ClipData::name);
    if (data == model->clips.end())
        return nullptr;
    // The clip is recorded only if the map has no entry for this data yet; later requests get the
    // same one.
    const auto [entry, isNew] = Service<ModelClips>().clips.try_emplace(&*data, *data);
    if (isNew)
        entry->second.SetName(std::string(name));
    return &entry->second;
}

void Codec<const AnimationClip*>::Read(const AnimationClip*& clip, const Node& node, const ReadContext& context) {
    if (!node.IsText()) {
        clip = ReadValue<AnimationClip*>(node, context);
        return;
    }
    clip = LoadClip(node.AsText());
    if (!clip)
        node.Fail(fmt::format("there is no clip named '{}'", node.AsText()));
}

} // namespace platform
