#pragma once

#include "tools/bake/clips/timeline.h"

namespace bake {

/// The nodes of a model, posed for one moment of a clip at a time.
class Puppet {
public:
    /// `skeleton` lists the limbs, and may be absent.
    Puppet(const Model& model, const Value& skeleton);

    /// Turns and moves the nodes, then has the limbs reach for their goals, in the skeleton's order.
    void Assume(const Moment& moment, const Value& clip);
    const std::vector<ModelNode>& Nodes() const { return m_posed.nodes; }

private:
    /// Two bones and their end, which bring `effector` (the end, or something that it holds) to a goal.
    struct Limb {
        int effector = 0;
        int end = 0;
        /// Where the middle joint points in the rest pose.
        Vector3 bend;
    };

    struct Goal {
        Vector3 position;
        float positionWeight = 0;
        Quaternion rotation;
        float rotationWeight = 0;
    };

    Goal GoalOf(int node, const Moment& moment) const;
    void Reach(const Limb& limb, const Goal& goal, float swivel);
    void BendLimb(const Limb& limb, Vector3 target, float swivel, float weight);

    ModelNode& Posed(int node) { return m_posed.nodes[static_cast<size_t>(node)]; }
    Vector3 PositionOf(int node) const { return m_posed.NodeToModel(node).Translation(); }
    Quaternion RotationOf(int node) const;
    void TurnTowards(int node, Quaternion rotation, float weight);

    const Model& m_rest;
    Model m_posed;
    std::vector<Limb> m_limbs;
};

} // namespace bake
