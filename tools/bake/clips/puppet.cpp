/*
 * Poses a copy of a model's nodes for one moment of a clip. Assume first sets the nodes from the
 * rest pose and the summed channels, then lets the limbs reach for their goals, which GoalOf
 * gathers in model space. Reach works out where the end of a limb must be for its effector to
 * arrive, BendLimb turns the two bones above it, and TurnTowards blends a model-space rotation
 * into a node. The steps share the posed nodes, so later ones build on what earlier ones have
 * turned.
 */
#include "tools/bake/clips/puppet.h"

#include "platform/animation/limb.h"
#include "platform/math/scalar.h"
#include "tools/bake/model/skeleton.h"

#include <algorithm>

namespace bake {
namespace {

std::span<const Share> SharesOf(const Moment& moment, int node, Channel channel) {
    const auto found = moment.find({node, channel});
    return found == moment.end() ? std::span<const Share>() : found->second;
}

// Without shares the channel is at rest, which is 1 and not 0 for a scale.
Vector3 Sum(const Moment& moment, int node, Channel channel) {
    const std::span<const Share> shares = SharesOf(moment, node, channel);
    Vector3 sum = shares.empty() ? Setting::Rest(channel).value : Vector3{};
    for (const auto& [setting, weight] : shares)
        sum += setting.value * weight;
    return sum;
}

} // namespace

// The rest model is kept by reference and must outlive the puppet.
Puppet::Puppet(const Model& model, const Value& skeleton) : m_rest(model) {
    m_posed.nodes = model.nodes;
    for (const auto& [name, limb] : skeleton["limbs"].Entries()) {
        limb.AllowOnly({"end", "bend"});
        const int effector = RequireNode(model, name, limb);
        const int end = limb["end"] ? RequireNode(model, limb["end"].Text(), limb) : effector;
        if (Posed(end).parent == ModelNode::k_none || Posed(Posed(end).parent).parent == ModelNode::k_none)
            limb.Fail("a limb needs two bones above its end");
        m_limbs.push_back({effector, end, limb.Required("bend").Triple().Normalized()});
    }
}

void Puppet::Assume(const Moment& moment, const Value& clip) {
    // TurnTowards reads the parent's rotation, so parents have to stand before their children in
    // the list.
    for (int node = 0; node < std::ssize(m_rest.nodes); ++node) {
        const ModelNode& rest = m_rest.nodes[static_cast<size_t>(node)];
        // Starting from the rest pose again keeps one moment from piling up on the one before.
        Posed(node).position = rest.position + Sum(moment, node, Channel::Move);
        Posed(node).rotation = rest.rotation * Quaternion::Euler(Sum(moment, node, Channel::Rot));
        Posed(node).scale = Scale(rest.scale, Sum(moment, node, Channel::Scale));
        // Effectors wait for the second loop, because their goals may be measured from nodes that
        // this one has yet to pose.
        if (std::ranges::count(m_limbs, node, &Limb::effector) > 0)
            continue;
        const Goal goal = GoalOf(node, moment);
        if (goal.positionWeight > 0)
            clip.Fail(fmt::format("'{}' ends no limb, so it cannot reach `to` a place", rest.name));
        TurnTowards(node, goal.rotation, goal.rotationWeight);
    }
    // A goal is gathered just before its limb moves, so it sees what the limbs before it have
    // done.
    for (const Limb& limb : m_limbs)
        Reach(limb, GoalOf(limb.effector, moment), Sum(moment, limb.effector, Channel::Swivel).y);
}

Puppet::Goal Puppet::GoalOf(int node, const Moment& moment) const {
    Goal goal;
    for (const auto& [setting, weight] : SharesOf(moment, node, Channel::To)) {
        // Free shares count for nothing, so the weight tells how firmly the goal holds. Three
        // quarters of the way from free to x = 2, the sum is 1.5 and the weight 0.75: the place is
        // still 2, and the limb is drawn 0.75 of the way there.
        if (setting.space == Setting::k_free)
            continue;
        goal.position += m_posed.NodeToModel(setting.space).TransformPoint(setting.value) * weight;
        goal.positionWeight += weight;
    }
    if (goal.positionWeight > 0)
        goal.position = goal.position / goal.positionWeight;

    // Angles are summed within each space, so that a turn may be longer than half a circle.
    std::map<int, std::pair<Vector3, float>> anglesBySpace;
    for (const auto& [setting, weight] : SharesOf(moment, node, Channel::Aim)) {
        anglesBySpace[setting.space].first += setting.value * weight;
        anglesBySpace[setting.space].second += weight;
    }
    for (const auto& [space, sum] : anglesBySpace) {
        const auto [angles, weight] = sum;
        if (space == Setting::k_free || weight <= 0)
            continue;
        // Dividing by the weight so far makes this a running average: of weights 0.3 and 0.7, the
        // first space is taken whole and the second blended in by 0.7.
        goal.rotationWeight += weight;
        goal.rotation =
            Slerp(goal.rotation, RotationOf(space) * Quaternion::Euler(angles / weight), weight / goal.rotationWeight);
    }
    return goal;
}

// Measures how the end holds the effector before anything turns, then works back from the
// effector's goal to the rotation and place that the end needs. Where the two are the same node,
// the grip is zero.
void Puppet::Reach(const Limb& limb, const Goal& goal, float swivel) {
    const Quaternion endToEffector = RotationOf(limb.end).Inverse() * RotationOf(limb.effector);
    const Vector3 grip = RotationOf(limb.end).Inverse() * (PositionOf(limb.effector) - PositionOf(limb.end));
    const Quaternion endRotation =
        goal.rotationWeight > 0 ? goal.rotation * endToEffector.Inverse() : RotationOf(limb.end);
    if (goal.positionWeight > 0)
        BendLimb(limb, goal.position - endRotation * grip, swivel, goal.positionWeight);
    // This must follow the bending, which turns the end's parents and with them the end.
    TurnTowards(limb.end, endRotation, goal.rotationWeight);
}

void Puppet::BendLimb(const Limb& limb, Vector3 target, float swivel, float weight) {
    const int lower = Posed(limb.end).parent;
    const int upper = Posed(lower).parent;
    const Vector3 upperBone = Posed(lower).position;
    const Vector3 lowerBone = Posed(limb.end).position;
    const Vector3 root = PositionOf(upper);

    // The joint points where it would if the straight limb were swung at the target the shortest way.
    const Quaternion body = RotationOf(Posed(upper).parent);
    const Vector3 reach = (target - root).Normalized();
    const Quaternion swing =
        Quaternion::AngleAxis(-swivel, reach) * Quaternion::FromToRotation(body * (upperBone + lowerBone), reach);
    const Vector3 bend = swing * body * limb.bend;
    const Vector3 joint = MiddleJoint(root, target, upperBone.Length(), lowerBone.Length(), bend);

    // Turns a bone to a direction while carrying the normal of its rest bending plane to that of
    // the new one; the direction alone would leave the twist about the bone open.
    const auto pointAlong = [&](Vector3 bone, Vector3 direction) {
        return Quaternion::LookRotation(direction, Cross(reach, bend)) *
               Quaternion::LookRotation(bone, Cross(bone, limb.bend)).Inverse();
    };
    const Quaternion upperRotation = pointAlong(upperBone, joint - root);
    TurnTowards(upper, upperRotation, weight);
    // The lower bone is measured against the upper one's full rotation, not its blended one, so
    // that at a partial weight both joints go the same share of their way.
    Posed(lower).rotation =
        Slerp(Posed(lower).rotation, upperRotation.Inverse() * pointAlong(lowerBone, target - joint), weight);
}

// Multiplies the rotations up to the root, leaving out scale; having no parent counts as no turn.
Quaternion Puppet::RotationOf(int node) const {
    if (node == ModelNode::k_none)
        return {};
    const ModelNode& posed = m_posed.nodes[static_cast<size_t>(node)];
    return RotationOf(posed.parent) * posed.rotation;
}

// The blend takes place in the parent's frame, so the parent must already have its rotation for
// this step.
void Puppet::TurnTowards(int node, Quaternion rotation, float weight) {
    if (weight > 0)
        Posed(node).rotation = Slerp(Posed(node).rotation, RotationOf(Posed(node).parent).Inverse() * rotation, weight);
}

} // namespace bake
