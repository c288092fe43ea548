/*
 * Corrects a pose by reading where the transforms stand, blending towards the targets by weight
 * and writing the result back. Each solver saves the bones through `Remember` before it moves
 * them, so that `Rig::Undo` can restore them. The parent constraint builds on the position
 * constraint and adds a rotation.
 */
#include "platform/animation/rig/constraints.h"

#include "platform/animation/limb.h"

namespace platform {
namespace {

/// Turns a bone so that its child lies in the direction of `goal`.
void Point(Transform& bone, const Transform& child, Vector3 goal) {
    const Vector3 origin = bone.Position();
    bone.SetRotation(Quaternion::FromToRotation(child.Position() - origin, goal - origin) * bone.Rotation());
}

} // namespace

void TwoBoneIkConstraint::Describe(Fields& fields) {
    Constraint::Describe(fields);
    fields.Required("tip", m_tip);
    fields.Optional("target", m_target);
    fields.Optional("hint", m_hint);
    fields.Optional("rotationWeight", m_rotationWeight);
}

void TwoBoneIkConstraint::Solve(float weight) {
    Transform* middle = m_tip ? m_tip->Parent() : nullptr;
    Transform* root = middle ? middle->Parent() : nullptr;
    // Leaving here, before anything is remembered, leaves nothing to undo.
    if (!root || !m_target)
        return;
    for (Transform* bone : {root, middle, m_tip.Get()})
        Remember(*bone);

    // Read before any bone turns, since turning the root carries the bones below it along.
    const Vector3 shoulder = root->Position(), elbow = middle->Position(), hand = m_tip->Position();
    const Vector3 goal = Lerp(hand, m_target->Position(), weight);
    const Quaternion tipRotation = Lerp(m_tip->Rotation(), m_target->Rotation(), weight * m_rotationWeight);
    // The animated elbow offset turns with the limb, from the old hand direction to the new one.
    const Vector3 animatedBend = Quaternion::FromToRotation(hand - shoulder, goal - shoulder) * (elbow - shoulder);
    const Vector3 bend = m_hint ? Lerp(animatedBend, m_hint->Position() - shoulder, weight) : animatedBend;

    Point(*root, *middle, MiddleJoint(shoulder, goal, Distance(shoulder, elbow), Distance(elbow, hand), bend));
    // This must follow the root's turn, which has moved the middle joint that the aim starts from.
    Point(*middle, *m_tip, goal);
    // Set last, because turning the bones above has turned the tip too.
    m_tip->SetRotation(tipRotation);
}

void MultiPositionConstraint::Source::Describe(Fields& fields) {
    fields.Required("object", object);
    fields.Optional("weight", weight);
}

void MultiPositionConstraint::Describe(Fields& fields) {
    Constraint::Describe(fields);
    fields.Optional("constrained", m_constrained);
    fields.Required("sources", m_sources);
    fields.Optional("offset", m_offset);
}

void MultiPositionConstraint::Solve(float weight) {
    Transform& constrained = Constrained();
    Remember(constrained);
    Vector3 pull;
    float total = 0;
    for (const Source& source : m_sources) {
        if (source.object) {
            pull += (source.object->TransformPoint(m_offset) - constrained.Position()) * source.weight;
            total += source.weight;
        }
    }
    // Two weights of 0.25 are divided by 1 and go half of the way to the average; weights 1 and 3
    // are divided by 4.
    constrained.SetPosition(constrained.Position() + pull * (weight / std::max(total, 1.0f)));
}

void MultiParentConstraint::Solve(float weight) {
    // This also remembers the rotation that is changed below.
    MultiPositionConstraint::Solve(weight);
    Quaternion average;
    float total = 0;
    for (const Source& source : m_sources) {
        if (source.object && source.weight > 0) {
            total += source.weight;
            // Weights 1, 1 and 2 give steps of 1, 1/2 and 2/4: the first source replaces the
            // identity outright. If none counts, `total` stays 0 and the rotation is kept.
            average = Slerp(average, source.object->Rotation(), source.weight / total);
        }
    }
    Constrained().SetRotation(Slerp(Constrained().Rotation(), average, weight * Clamp01(total)));
}

} // namespace platform
