#pragma once

#include "platform/scene/game_object.h"

namespace platform {

/// Corrects an animated pose. It lies on or under the object of a `Rig`.
class Constraint : public Component {
public:
    float Weight() const { return m_weight; }
    void SetWeight(float weight) { m_weight = Clamp01(weight); }

    void Describe(Fields& fields) override { fields.Optional("weight", m_weight); }

protected:
    /// `weight` is above 0, and includes the rig's.
    virtual void Solve(float weight) = 0;
    /// Call this before moving a bone, so that the next frame starts from the unconstrained pose.
    void Remember(Transform& bone) { m_originals.push_back({&bone, bone.LocalPosition(), bone.LocalRotation()}); }

private:
    friend class Rig;

    struct Original {
        Ref<Transform> bone;
        Vector3 position;
        Quaternion rotation;
    };

    float m_weight = 1;
    std::vector<Original> m_originals;
};

/// A weighted group of constraints: those on and under its object, solved in the order of the hierarchy.
class Rig final : public Component {
public:
    float Weight() const { return m_weight; }
    void SetWeight(float weight) { m_weight = Clamp01(weight); }

    void Describe(Fields& fields) override { fields.Optional("weight", m_weight); }

private:
    friend class RigBuilder;

    void OnCreate() override;
    void Apply();
    void Undo();

    float m_weight = 1;
    std::vector<Ref<Constraint>> m_constraints;
};

/// Lays rigs over the pose of the `Animator` on its object, each time that writes one. A disabled rig is left out.
class RigBuilder final : public Component {
public:
    std::span<const Ref<Rig>> Layers() const { return m_layers; }

    void Describe(Fields& fields) override { fields.Required("layers", m_layers); }

private:
    friend class Animator;

    void Apply();
    void Undo();

    std::vector<Ref<Rig>> m_layers;
};

} // namespace platform
