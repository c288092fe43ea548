/*
 * Turns the clip definitions of a model into sampled animation tracks, parameter curves and timed
 * events. Each definition is first resolved to its own text or that of the clip it uses, then a
 * fresh ClipBuilder poses a puppet of the model frame by frame and records each node's position,
 * rotation and scale. Tracks that tell nothing beyond the model's rest are dropped at the end, and
 * constant ones shrink to a single key.
 */
#include "tools/bake/clips/clip_builder.h"

#include "platform/math/scalar.h"
#include "tools/bake/clips/gait.h"
#include "tools/bake/clips/puppet.h"

#include <algorithm>

namespace bake {
namespace {

constexpr float k_framesPerSecond = 60;
/// The length of a clip that is only a pose.
constexpr float k_defaultLength = 1;

/// A clip's own text, or that of the clip which it `use`s, with the parameters filled in.
Value ResolveClip(const Value& clips, const Value& clip) {
    // The used clip must itself be a full one: `use` is not among the names allowed below, so a
    // chain of uses is refused.
    const Value original = clip["use"] ? clips.Required(clip["use"].Text()) : clip;
    original.AllowOnly({"params", "length", "loop", "pose", "keys", "ease", "alternate", "add", "gait", "events",
                        "curves", "partial"});
    if (!clip["use"])
        return clip.In(clips.Variables().WithParameters(clip["params"], {}));

    // A clip that uses another may set only the parameters which that one declares, so a length or
    // key of its own is an error.
    const auto parameters = original["params"].Entries();
    Value::Keys keys{"use"};
    for (const auto& [name, fallback] : parameters)
        keys.push_back(name);
    clip.AllowOnly(keys);
    return original.In(clips.Variables().WithParameters(original["params"], clip));
}

/// An event is a name, which the library's `events` may stand for a fuller one, or a map.
ClipEvent ReadEvent(const Library& library, const Value& source, float time) {
    // A plain name that the library does not list is no mistake: it becomes an event of that name
    // without values.
    const Value event = source.IsMap() ? source : library.Find("events", source.Text());
    if (!event)
        return {.time = time, .name = source.Text(), .text = {}};
    event.AllowOnly({"name", "int", "float", "text"});
    return {time, event.Required("name").Text(), RoundToInt(event["int"].Number(0)), event["float"].Number(0),
            event["text"] ? event["text"].Text() : ""};
}

// A curve's number sits in the first component of each value, and the other three stay 0.
ClipTrack ReadCurve(const std::string& parameter, const Value& keys, float length) {
    ClipTrack track{parameter, ClipTrack::Kind::Parameter, {}, {}};
    for (const auto& [time, value] : keys.Entries()) {
        track.times.push_back(ReadTime(value, time, length));
        track.values.push_back({value.Number(), 0, 0, 0});
    }
    // Keys are taken in the order written and not sorted here. Two keys at the same time pass the
    // check.
    if (track.times.empty() || !std::ranges::is_sorted(track.times))
        keys.Fail("a curve needs keys, in the order of time");
    return track;
}

/// Adds offsets to a moment. An offset to a goal counts in the space of each key that it is added to.
void AddOffsets(Moment& moment, const Pose& offsets) {
    for (const auto& [target, offset] : offsets) {
        const Setting rest = Setting::Rest(target.second);
        // A target that the moment lacks starts from rest, so it ends at the offset itself.
        // Otherwise just the difference from rest is added: where rest is 1, an offset of 1.2
        // takes a key of 1.5 to 1.7.
        for (Share& share : moment.try_emplace(target, std::vector<Share>{{rest}}).first->second)
            share.setting.value += offset.value - rest.value;
    }
}

// Gives a node's value in the layout that tracks store, so that StaysAt can compare a track with
// the model's rest.
Vector4 Read(const ModelNode& node, ClipTrack::Kind kind) {
    if (kind == ClipTrack::Kind::Rotation)
        return {node.rotation.x, node.rotation.y, node.rotation.z, node.rotation.w};
    const Vector3 value = kind == ClipTrack::Kind::Position ? node.position : node.scale;
    return {value.x, value.y, value.z, 0};
}

// Compares component by component, so a rotation and its negated quaternion count as different
// although they turn alike.
bool StaysAt(const ClipTrack& track, Vector4 value) {
    constexpr float k_tolerance = 1e-5f;
    return std::ranges::all_of(track.values, [&](Vector4 other) {
        return (other - value).XYZ().Length() + std::abs(other.w - value.w) < k_tolerance;
    });
}

// Builds one clip and is then spent, for Build moves the result out. It keeps references to the
// library and the model, which must outlive it.
class ClipBuilder {
public:
    ClipBuilder(const Library& library, const Value& source, const Model& model, const Value& skeleton)
        : m_library(library), m_source(source), m_model(model), m_puppet(model, skeleton) {}

    ClipData Build(const std::string& name) {
        m_clip.name = name;
        m_clip.length = m_source["length"].Number(k_defaultLength);
        m_clip.loop = m_source["loop"].Flag();
        // Checked before any frame is recorded, since the frame count and the time of each key are
        // derived from the length.
        if (m_clip.length <= 0)
            m_source["length"].Fail("must be above 0");

        RecordFrames();
        for (const auto& [parameter, keys] : m_source["curves"].Entries())
            m_clip.tracks.push_back(ReadCurve(parameter, keys, m_clip.length));
        for (const auto& [time, events] : m_source["events"].Entries())
            for (const Value& event : events.Items())
                m_clip.events.push_back(ReadEvent(m_library, event, ReadTime(event, time, m_clip.length)));
        return std::move(m_clip);
    }

private:
    void RecordFrames() {
        const PoseParser poses(m_library, m_model, m_source.Variables());
        const Timeline timeline(m_source, poses, m_clip.length, m_clip.loop);
        const std::optional<Gait> gait =
            m_source["gait"] ? std::optional(Gait(m_source["gait"], m_model, m_clip.length)) : std::nullopt;
        std::vector<ClipTrack> tracks = EmptyTracks();

        // Both ends are sampled: a clip of 0.5 seconds has a last frame of 30 and so 31 samples.
        // The least value of 1 keeps the phase below from dividing by zero when a clip is shorter
        // than half a frame.
        const int lastFrame = std::max(1, RoundToInt(m_clip.length * k_framesPerSecond));
        for (int frame = 0; frame <= lastFrame; ++frame) {
            const float phase = static_cast<float>(frame) / static_cast<float>(lastFrame);
            // The order matters: the gait works on the pose from the timeline, `add` is laid over
            // both, and only then does the puppet take the pose that is read back.
            Moment moment = timeline.At(phase * m_clip.length);
            if (gait)
                gait->Step(phase, moment);
            // `add` is read anew for each frame with t running from 0 to 1 over the clip, so its
            // expressions can change with time.
            const Scope now = m_source.Variables().With("t", phase);
            AddOffsets(moment, PoseParser(m_library, m_model, now).Read(m_source.In(now)["add"]));
            m_puppet.Assume(moment, m_source);
            for (size_t i = 0; i < tracks.size(); ++i) {
                tracks[i].times.push_back(phase * m_clip.length);
                // Tracks lie three to a node, in the order of k_kinds, as EmptyTracks made them:
                // track 7 is the rotation of node 2.
                tracks[i].values.push_back(Read(m_puppet.Nodes()[i / k_kinds.size()], tracks[i].kind));
            }
        }
        for (size_t i = 0; i < tracks.size(); ++i)
            KeepIfNeeded(std::move(tracks[i]), i / k_kinds.size());
    }

    std::vector<ClipTrack> EmptyTracks() const {
        std::vector<ClipTrack> tracks;
        for (const ModelNode& node : m_model.nodes)
            for (const ClipTrack::Kind kind : k_kinds)
                tracks.push_back({node.name, kind, {}, {}});
        return tracks;
    }

    /// A clip of a skeleton holds even its resting bones, or on an upper layer it would let the layers below show
    /// through.
    void KeepIfNeeded(ClipTrack track, size_t node) {
        // Takes the first nodes of the model for its bones, which holds only while the first
        // skin's joints come before all other nodes.
        const bool isBone = !m_model.skins.empty() && node < m_model.skins[0].joints.size();
        // Of a resting bone only the rotation is held, and for node 0 the position as well. A
        // `partial` clip holds none of these.
        const bool posesBone =
            track.kind == ClipTrack::Kind::Rotation || (track.kind == ClipTrack::Kind::Position && node == 0);
        if (StaysAt(track, Read(m_model.nodes[node], track.kind)) &&
            !(isBone && posesBone && !m_source["partial"].Flag()))
            return;
        // One key is enough for a value that does not change; the key that remains is the one at
        // time 0.
        if (StaysAt(track, track.values[0])) {
            track.times.resize(1);
            track.values.resize(1);
        }
        m_clip.tracks.push_back(std::move(track));
    }

    static constexpr std::array k_kinds{ClipTrack::Kind::Position, ClipTrack::Kind::Rotation, ClipTrack::Kind::Scale};

    const Library& m_library;
    Value m_source;
    const Model& m_model;
    Puppet m_puppet;
    ClipData m_clip;
};

} // namespace

std::vector<ClipData> BuildClips(const Library& library, const Value& clips, const Model& model,
                                 const Value& skeleton) {
    std::vector<ClipData> built;
    // Each clip gets its own builder, and thus its own puppet, so no pose carries over from one
    // clip to the next.
    for (const auto& [name, clip] : clips.Entries())
        built.push_back(ClipBuilder(library, ResolveClip(clips, clip), model, skeleton).Build(name));
    return built;
}

} // namespace bake
