/*
 * Reads the written form of a pose into a map from node and channel to setting. Read handles
 * names, lists and maps by calling itself for what lies beneath, and lays one result over another
 * with Overlay, so that the later setting wins. ReadBone turns one entry of a map into channels.
 * Mirrored serves whole poses as well as bones that are written once for both sides.
 */
#include "tools/bake/clips/pose.h"

#include "tools/bake/model/skeleton.h"

namespace bake {
namespace {

constexpr int k_deepestNesting = 16;

/// One number turns about X, the hinge of knees, elbows and nods.
Vector3 ReadAngles(const Value& angles) {
    return angles.IsList() ? angles.Triple() : Vector3{angles.Number(), 0, 0};
}

// Mirrors across the plane x = 0. Places change the sign of X, while turns keep X and change Y and
// Z: angles of (10, 20, 30) become (10, -20, -30).
Vector3 Reflect(Channel channel, Vector3 value) {
    switch (channel) {
    case Channel::Move:
    case Channel::To: return {-value.x, value.y, value.z};
    case Channel::Scale: return value;
    default: return {value.x, -value.y, -value.z};
    }
}

} // namespace

// A goal rests as free rather than at the origin, so that blending towards rest lets go of the
// limb instead of pulling it to the origin.
Setting Setting::Rest(Channel channel) {
    const bool isGoal = channel == Channel::To || channel == Channel::Aim;
    return {channel == Channel::Scale ? Vector3{1, 1, 1} : Vector3{}, isGoal ? k_free : k_model};
}

void Overlay(Pose& pose, const Pose& top) {
    for (const auto& [channel, setting] : top)
        pose[channel] = setting;
}

Pose PoseParser::Read(const Value& source, int depth) const {
    // A named pose can lead back to its own name, and the depth is what ends that.
    if (depth > k_deepestNesting)
        source.Fail("a pose starts from itself");
    Pose pose;
    if (!source || source.IsList()) {
        for (const Value& layer : source.Items())
            Overlay(pose, Read(layer, depth + 1));
        return pose;
    }
    if (!source.IsMap())
        return source.Text() == "rest" ? pose : Read(m_library.Require("poses", source).In(m_variables), depth + 1);

    pose = Read(source["pose"], depth + 1);
    for (const auto& [name, bone] : source.Entries())
        if (name != "pose" && name != "mirror" && name != "ease")
            Overlay(pose, ReadBone(name, bone));
    // Mirroring comes last, so it also turns over what came from the `pose` beneath.
    return source["mirror"].Flag() ? Mirrored(pose) : pose;
}

Pose PoseParser::ReadBone(const std::string& name, const Value& source) const {
    // A name without a side stands for both: where there is an `RFoot` but no `Foot`, `Foot` is
    // read for the right and its mirror image is laid on top.
    if (m_model.FindNode(name) == ModelNode::k_none && m_model.FindNode("R" + name) != ModelNode::k_none) {
        Pose bothSides = ReadBone("R" + name, source);
        Overlay(bothSides, Mirrored(bothSides));
        return bothSides;
    }
    const int node = RequireNode(m_model, name, source);
    if (!source.IsMap())
        return {{{node, Channel::Rot}, {ReadAngles(source)}}};

    source.AllowOnly({"rot", "move", "scale", "to", "aim", "in", "swivel"});
    const int space = source["in"] ? RequireNode(m_model, source["in"].Text(), source) : Setting::k_model;
    Pose pose;
    if (const Value rot = source["rot"])
        pose[{node, Channel::Rot}] = {ReadAngles(rot)};
    if (const Value move = source["move"])
        pose[{node, Channel::Move}] = {move.Triple()};
    if (const Value scale = source["scale"])
        pose[{node, Channel::Scale}] = {scale.Triple()};
    if (const Value to = source["to"])
        pose[{node, Channel::To}] = {to.Triple(), space};
    if (const Value aim = source["aim"])
        pose[{node, Channel::Aim}] = {ReadAngles(aim), space};
    if (const Value swivel = source["swivel"])
        pose[{node, Channel::Swivel}] = {{0, swivel.Number(), 0}};
    return pose;
}

Pose PoseParser::Mirrored(const Pose& pose) const {
    Pose mirrored;
    for (const auto& [target, setting] : pose)
        mirrored[{Twin(target.first), target.second}] = {Reflect(target.second, setting.value), Twin(setting.space)};
    return mirrored;
}

// A node without a counterpart stands for itself, as do the negative values of a space.
int PoseParser::Twin(int node) const {
    const int twin =
        node < 0 ? ModelNode::k_none : m_model.FindNode(OtherSide(m_model.nodes[static_cast<size_t>(node)].name));
    return twin == ModelNode::k_none ? node : twin;
}

} // namespace bake
