#include "game/character/core/body/character_ragdoll.h"

#include "game/character/core/api/character_handler.h"
#include "platform/physics/rigidbody.h"

namespace game {
namespace {

void ClampLength(Vector3 velocity, float maxLength, auto&& set) {
    if (velocity.SqrLength() > maxLength * maxLength)
        set(velocity.Normalized() * maxLength);
}

} // namespace

void CharacterRagdoll::Describe(Fields& fields) {
    fields.Required("ragdollTransforms", m_ragdollTransforms);
    fields.Required("cachedRigidbodies", m_cachedRigidbodies);
    fields.Required("cachedColliders", m_cachedColliders);
    fields.Optional("cachedJoints", m_cachedJoints);
}

void CharacterRagdoll::OnCreate() {
    if (m_cachedColliders.size() < m_ragdollTransforms.size() || !Body(0))
        LogError("CharacterRagdoll: {} needs a collider for each bone and a body for the first", Object().Name());
    for (const Ref<Collider>& collider : m_cachedColliders)
        if (collider)
            m_hashSet.insert(collider->GetLife());
    for (std::size_t bone = 0; bone < std::min(m_cachedJoints.size(), m_ragdollTransforms.size()); ++bone)
        if (RagdollJoint* joint = m_cachedJoints[bone].Get())
            joint->SetCollisionEnabled(false);
}

Rigidbody* CharacterRagdoll::Body(std::size_t bone) const {
    return bone < m_cachedRigidbodies.size() ? m_cachedRigidbodies[bone].Get() : nullptr;
}

void CharacterRagdoll::Bind(ICharacterHandler& character) {
    m_character = &character;
    // A template authored with gravity on starts as a ragdoll that is on.
    if (const Rigidbody* root = Body(0))
        m_ragdollEnabled = root->UsesGravity();
}

void CharacterRagdoll::EnableRagdoll(bool enable) {
    if (std::exchange(m_ragdollEnabled, enable) == enable)
        return;
    for (std::size_t bone = 0; bone < m_ragdollTransforms.size(); ++bone) {
        if (bone < m_cachedColliders.size() && m_cachedColliders[bone])
            m_cachedColliders[bone]->SetTrigger(!enable);
        Rigidbody* body = Body(bone);
        if (!body)
            continue;
        // Each body sits on its bone, so once it stops it is already at the bone's pose.
        if (!body->IsKinematic()) {
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
        body->SetUseGravity(enable);
        body->SetKinematic(!enable);
    }
}

void CharacterRagdoll::FrameStep() {
    if (m_ragdollEnabled)
        ClampSpeeds();
}

void CharacterRagdoll::ClampSpeeds() const {
    const Rigidbody* root = Body(0);
    if (!root || root->Velocity().SqrLength() <= k_maxSpeed * k_maxSpeed)
        return;
    for (const Ref<Rigidbody>& each : m_cachedRigidbodies) {
        Rigidbody* body = each.Get();
        if (!body)
            continue;
        ClampLength(body->Velocity(), k_maxSpeed, [body](Vector3 velocity) { body->SetVelocity(velocity); });
        ClampLength(body->AngularVelocity(), k_maxSpeed,
                    [body](Vector3 velocity) { body->SetAngularVelocity(velocity); });
    }
}

} // namespace game
