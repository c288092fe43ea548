#pragma once

#include "game/character/core/api/character_ragdoll.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace game {

/// The bones of a ragdoll in four lists that run parallel by bone. A bone may lack a body or a joint, but the first
/// bone needs a body.
struct RagdollBones {
    std::vector<Ref<Transform>> ragdollTransforms;
    std::vector<Ref<Rigidbody>> cachedRigidbodies;
    std::vector<Ref<Collider>> cachedColliders;
    std::vector<Ref<RagdollJoint>> cachedJoints;

    std::size_t Count() const { return ragdollTransforms.size(); }
    Rigidbody* Body(std::size_t bone) const { return At(cachedRigidbodies, bone); }
    Collider* ColliderOf(std::size_t bone) const { return At(cachedColliders, bone); }
    RagdollJoint* Joint(std::size_t bone) const { return At(cachedJoints, bone); }
    /// Whether a template authored the ragdoll as on.
    bool StartsEnabled() const { return Body(0) && Body(0)->UsesGravity(); }
    /// Logs an error for lists that do not fit together.
    void Check(const GameObject& owner) const;

    void Describe(Fields& fields);

private:
    template <typename T>
    static T* At(const std::vector<Ref<T>>& list, std::size_t bone) {
        return bone < list.size() ? list[bone].Get() : nullptr;
    }
};

/// A character's skeleton as one ragdoll. Off, its bodies are kinematic and its colliders triggers, so that the
/// animation carries them; on, the bodies fall and the colliders are solid.
class CharacterRagdoll final : public Component, public ICharacterRagdoll {
public:
    /// No bone moves faster than this while body 0 does.
    static constexpr float k_maxSpeed = 4;

    ICharacterHandler* CharacterHandler() const override { return m_character.Get(); }
    void Bind(ICharacterHandler& character) override;
    bool IsEnabled() const override { return m_ragdollEnabled; }
    void EnableRagdoll(bool enable) override;
    bool IsMyCollider(const Collider& collider) const override { return m_hashSet.contains(collider.GetLife()); }

    void Describe(Fields& fields) override { m_bones.Describe(fields); }

private:
    void OnCreate() override;
    void FrameStep() override;
    void ClampSpeeds() const;
    /// Poses the bones that carry the colliders, with those above them, for the colliders' boxes to be read.
    void PoseBones();

    RagdollBones m_bones;
    Ref<Animator> m_animator;
    platform::HeldSet m_posedBones;
    Ref<ICharacterHandler> m_character;
    std::unordered_set<Life> m_hashSet;
    bool m_ragdollEnabled = false;
};

/// Tries a model's ragdoll outside a match: R lets it fall and stands it up again.
class CharacterRagdollTest final : public Component {
public:
    bool IsEnabled() const { return m_ragdollEnabled; }
    void EnableRagdoll(bool enable);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void FrameStep() override;

    RagdollBones m_bones;
    Ref<Animator> m_animator;
    bool m_ragdollEnabled = false;
};

} // namespace game
