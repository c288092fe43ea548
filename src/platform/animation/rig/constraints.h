#pragma once

#include "platform/animation/rig/rig.h"

namespace platform {

/// Bends the two bones above `tip` so that it reaches a target. Without a hint, the limb keeps the plane that it was
/// animated in.
class TwoBoneIkConstraint final : public Constraint {
public:
    Transform* Target() const { return m_target; }
    void SetTarget(Transform* target) { m_target = target; }

    void Describe(Fields& fields) override;

private:
    void Solve(float weight) override;

    Ref<Transform> m_tip;
    Ref<Transform> m_target;
    Ref<Transform> m_hint;
    /// How far the tip also takes the target's rotation.
    float m_rotationWeight = 1;
};

/// Moves an object to the weighted average of its sources. Weights that sum to less than 1 move it only that far.
class MultiPositionConstraint : public Constraint {
public:
    void SetSourceWeight(size_t source, float weight) { m_sources.at(source).weight = Clamp01(weight); }

    void Describe(Fields& fields) override;

protected:
    struct Source {
        Ref<Transform> object;
        float weight = 1;

        void Describe(Fields& fields);
    };

    void Solve(float weight) override;
    Transform& Constrained() const { return m_constrained ? *m_constrained : Object(); }

    std::vector<Source> m_sources;

private:
    Ref<Transform> m_constrained;
    /// In the space of each source.
    Vector3 m_offset;
};

/// Turns the object with its sources as well, as if they were its parents.
class MultiParentConstraint final : public MultiPositionConstraint {
    void Solve(float weight) override;
};

} // namespace platform
