#pragma once

#include "game/character/core/api/character_ragdoll.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace game {

/// The bones of a skeleton as one ragdoll. Off, its bodies are kinematic and its colliders triggers, so that the
/// animation carries them; on, the bodies fall and the colliders are solid. The four lists run parallel by bone; a
/// bone may lack a body or a joint, but the first bone needs a body.
class CharacterRagdoll final : public Component, public ICharacterRagdoll {
public:
    /// No bone moves faster than this while body 0 does.
    static constexpr float k_maxSpeed = 4;

    ICharacterHandler* CharacterHandler() const override { return m_character.Get(); }
    void Bind(ICharacterHandler& character) override;
    bool IsEnabled() const override { return m_ragdollEnabled; }
    void EnableRagdoll(bool enable) override;
    bool IsMyCollider(const Collider& collider) const override { return m_hashSet.contains(collider.GetLife()); }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void FrameStep() override;
    Rigidbody* Body(std::size_t bone) const;
    void ClampSpeeds() const;

    std::vector<Ref<Transform>> m_ragdollTransforms;
    std::vector<Ref<Rigidbody>> m_cachedRigidbodies;
    std::vector<Ref<Collider>> m_cachedColliders;
    std::vector<Ref<RagdollJoint>> m_cachedJoints;

    Ref<ICharacterHandler> m_character;
    std::unordered_set<Life> m_hashSet;
    bool m_ragdollEnabled = false;
};

} // namespace game
