/*
 * Turns the authored form of a clip into tracks and events, and evaluates a track at a given time.
 * Describe takes the clip's own settings first, then hands the nodes to AddTracks and AddEvents,
 * which read them key by key and stretch the length to fit. Malformed times, unknown properties
 * and unordered keys are reported on the node that holds them. Evaluate relies on what ReadTrack
 * checks: at least one key, in order of time.
 */
#include "platform/animation/authored_clip.h"

#include <fmt/core.h>

#include "platform/scene/world.h"

namespace platform {
namespace {

// Adds no data of its own, so storing one as a plain ClipEvent loses nothing.
struct AuthoredEvent : ClipEvent {
    void Describe(Fields& fields) {
        fields.Required("name", name);
        fields.Optional("int", intValue);
        fields.Optional("float", floatValue);
        fields.Optional("text", text);
    }
};

float ReadTime(const Node::Member& member) {
    const std::optional<double> time = ParseNumber(member.key);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!time || !(*time >= 0 && *time <= ClipData::k_longest))
        member.value.Fail(fmt::format("'{}' is not a time in seconds", member.key));
    return static_cast<float>(*time);
}

Vector4 ReadKeyValue(const Node& value, ValueKind kind) {
    if (kind == ValueKind::Number)
        return Pack(value.AsFloat());
    if (kind == ValueKind::Switch)
        return Pack(value.AsBool());
    if (kind == ValueKind::Color)
        return Pack(ReadValue<Color>(value));
    // A single number turns about Z: 90 becomes the Euler angles (0, 0, 90).
    if (kind == ValueKind::Rotation && value.IsNumber())
        return {0, 0, value.AsFloat()};
    if (value.IsArray() && value.Items().size() == 2)
        return Pack(ReadValue<Vector2>(value));
    return Pack(ReadValue<Vector3>(value));
}

/// A key is a value, or `[value, easing]`.
AuthoredTrack::Key ReadKey(float time, const Node& key, ValueKind kind, Ease usualEasing) {
    // The text in second place tells a key with easing from a plain two-number vector: [1, 2]
    // stays a value.
    if (key.IsArray() && key.Items().size() == 2 && key.Items()[1].IsText())
        return {time, ReadKeyValue(key.Items()[0], kind), ReadValue<Ease>(key.Items()[1])};
    return {time, ReadKeyValue(key, kind), usualEasing};
}

AuthoredTrack ReadTrack(const std::string& target, const Node::Member& property, Ease usualEasing) {
    const AnimatedProperty* known = Service<AnimatedProperties>().Find(property.key);
    if (!known && property.key != ClipChannel::k_parameter)
        property.value.Fail(fmt::format("there is no animatable property '{}'", property.key));
    AuthoredTrack track{{target, property.key, known ? known->kind : ValueKind::Number}};
    // A bare value becomes a single key at 0, which holds for the whole clip.
    if (!property.value.IsMap())
        track.keys.push_back(ReadKey(0, property.value, track.channel.kind, usualEasing));
    else
        for (const Node::Member& key : property.value.Members())
            track.keys.push_back(ReadKey(ReadTime(key), key.value, track.channel.kind, usualEasing));
    // Equal times pass. Of two keys at 1, the first is approached until then and the second holds
    // from 1 on, which makes a jump.
    if (track.keys.empty() || !std::ranges::is_sorted(track.keys, {}, &AuthoredTrack::Key::time))
        property.value.Fail("a track needs keys, in the order of time");
    return track;
}

} // namespace

Vector4 AuthoredTrack::Evaluate(float time) const {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    const Key& from = next == keys.begin() ? *next : next[-1];
    Vector4 value = from.value;
    // Past the last key its value holds, and a switch keeps the earlier key's value until the next
    // one is reached. Otherwise, linear keys of 0 at 0 s and 10 at 2 s give 2.5 at 0.5 s.
    if (next != keys.end() && channel.kind != ValueKind::Switch)
        value =
            value + (next->value - value) * platform::Evaluate(next->easing, InverseLerp(from.time, next->time, time));
    // Converted only after blending: halfway from 0 to 720 degrees is 360, a full turn that
    // quaternion keys could not tell from none.
    return channel.kind == ValueKind::Rotation ? Pack(Quaternion::Euler(value.XYZ())) : value;
}

void AuthoredClip::Describe(Fields& fields) {
    Ease usualEasing = Ease::InOutSine;
    fields.Optional("length", length);
    fields.Optional("loop", loop);
    fields.Shorthand<Ease>("ease", [&](Ease easing) { usualEasing = easing; });
    fields.Shorthand<Node>("tracks", [&](const Node& objects) { AddTracks(objects, usualEasing); });
    fields.Shorthand<Node>("events", [&](const Node& marks) { AddEvents(marks); });
}

void AuthoredClip::AddTracks(const Node& objects, Ease usualEasing) {
    for (const auto& [target, properties] : objects.Members()) {
        for (const Node::Member& property : properties.Members()) {
            tracks.push_back(ReadTrack(target, property, usualEasing));
            // The authored length is a minimum: 1 grows to 1.5 for a key at 1.5, while 3 stays 3.
            length = std::max(length, tracks.back().keys.back().time);
        }
    }
}

void AuthoredClip::AddEvents(const Node& marks) {
    for (const Node::Member& mark : marks.Members()) {
        // A list under one time gives several events at that time.
        for (const Node& source : mark.value.IsArray() ? mark.value.Items() : Node::Array{mark.value}) {
            ClipEvent& event = events.emplace_back(source.IsText() ? ClipEvent{.name = source.AsText()}
                                                                   : ReadValue<AuthoredEvent>(source));
            event.time = ReadTime(mark);
            length = std::max(length, event.time);
        }
    }
}

} // namespace platform
