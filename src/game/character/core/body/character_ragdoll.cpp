/*
 * Switches a skeleton between being carried by its animation and falling under physics, by
 * flipping triggers, gravity and the kinematic state bone by bone. CharacterRagdoll takes its
 * starting state from the authored bodies when bound, acts only on a change and limits speeds each
 * frame while on. CharacterRagdollTest uses the same bone lists but also switches the animator and
 * the joints' collision.
 */
#include "game/character/core/body/character_ragdoll.h"

#include "game/character/core/api/character_handler.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/physics/trigger_cluster.h"

namespace game {
namespace {

// Squares are compared, so the root is taken only for a vector that is too long. With a limit of
// 4, (0, -6, 8) has the square 100, above 16, and becomes (0, -2.4, 3.2).
void ClampLength(Vector3 velocity, float maxLength, auto&& set) {
    if (velocity.SqrLength() > maxLength * maxLength)
        set(velocity.Normalized() * maxLength);
}

void Stop(Rigidbody& body) {
    body.SetVelocity({});
    body.SetAngularVelocity({});
}

void SetFalling(Rigidbody& body, bool falling) {
    body.SetUseGravity(falling);
    body.SetKinematic(!falling);
}

} // namespace

void RagdollBones::Describe(Fields& fields) {
    fields.Required("ragdollTransforms", ragdollTransforms);
    fields.Required("cachedRigidbodies", cachedRigidbodies);
    fields.Required("cachedColliders", cachedColliders);
    fields.Optional("cachedJoints", cachedJoints);
}

void RagdollBones::Check(const GameObject& owner) const {
    // Bodies after the first and joints are not counted, since their accessors answer null past
    // the end of a list. The check only logs, so the code after it still has to test for null.
    if (cachedColliders.size() < Count() || !Body(0))
        LogError("{}: a ragdoll needs a collider for each bone and a body for the first", owner.Name());
}

void CharacterRagdoll::OnCreate() {
    m_bones.Check(Object());
    // The bones' boxes are read only when a shot or a trigger comes near, and then their bones must be posed.
    if (auto* cluster = Object().Find<TriggerCluster>()) {
        m_animator = Object().Find<Animator>();
        if (m_animator)
            cluster->OnPoseNeededEvent.Add(this, &CharacterRagdoll::PoseBones);
    }
    // IsMyCollider looks in this set, which is filled only here: a collider put in the list later
    // would not be recognized.
    for (const Ref<Collider>& collider : m_bones.cachedColliders)
        if (collider)
            m_hashSet.insert(collider->GetLife());
    for (std::size_t bone = 0; bone < m_bones.Count(); ++bone)
        if (RagdollJoint* joint = m_bones.Joint(bone))
            joint->SetCollisionEnabled(false);
}

// The rest of a held skeleton waits for a reading of its own, and comes out as it would have in the whole pose.
void CharacterRagdoll::PoseBones() {
    if (!m_animator)
        return;
    // The set is worked out again only when the animator no longer keeps the one found before.
    if (!m_animator->Keeps(m_posedBones)) {
        std::vector<const Transform*> bones;
        // Up to two entries a bone, because a collider may sit on another object than the bone's
        // transform.
        bones.reserve(2 * m_bones.Count());
        for (std::size_t bone = 0; bone < m_bones.Count(); ++bone) {
            bones.push_back(m_bones.ragdollTransforms[bone].Get());
            if (const Collider* collider = m_bones.ColliderOf(bone))
                bones.push_back(&collider->Object());
        }
        m_animator->FindHeldSet(bones, m_posedBones);
    }
    // With nothing held there is no smaller part to ask for, so the whole pose is taken.
    if (m_posedBones.held.empty())
        return m_animator->EnsurePose();
    m_animator->EnsurePoseOf(m_posedBones);
}

void CharacterRagdoll::Bind(ICharacterHandler& character) {
    m_character = &character;
    // Takes over the authored state without touching the bones. If body 0 starts with gravity, a
    // following EnableRagdoll(true) changes nothing.
    m_ragdollEnabled = m_bones.StartsEnabled();
}

void CharacterRagdoll::EnableRagdoll(bool enable) {
    // Without this return a second EnableRagdoll(true) would find the bodies no longer kinematic
    // and stop them in mid-fall.
    if (std::exchange(m_ragdollEnabled, enable) == enable)
        return;
    for (std::size_t bone = 0; bone < m_bones.Count(); ++bone) {
        // Done before the body is looked up, so that a bone without a body still has its collider
        // switched.
        if (Collider* collider = m_bones.ColliderOf(bone))
            collider->SetTrigger(!enable);
        Rigidbody* body = m_bones.Body(bone);
        if (!body)
            continue;
        // Each body sits on its bone, so once it stops it is already at the bone's pose.
        if (!body->IsKinematic())
            Stop(*body);
        SetFalling(*body, enable);
    }
}

void CharacterRagdoll::FrameStep() {
    if (m_ragdollEnabled)
        ClampSpeeds();
}

// The linear speed of body 0 decides for the whole skeleton. While it is 4 or less nothing is
// limited, not even a limb at 10; above that, each body has both its linear and its angular
// velocity cut to 4.
void CharacterRagdoll::ClampSpeeds() const {
    const Rigidbody* root = m_bones.Body(0);
    if (!root || root->Velocity().SqrLength() <= k_maxSpeed * k_maxSpeed)
        return;
    for (const Ref<Rigidbody>& each : m_bones.cachedRigidbodies) {
        Rigidbody* body = each.Get();
        if (!body)
            continue;
        ClampLength(body->Velocity(), k_maxSpeed, [body](Vector3 velocity) { body->SetVelocity(velocity); });
        ClampLength(body->AngularVelocity(), k_maxSpeed,
                    [body](Vector3 velocity) { body->SetAngularVelocity(velocity); });
    }
}

void CharacterRagdollTest::Describe(Fields& fields) {
    m_bones.Describe(fields);
    fields.Required("animator", m_animator);
}

void CharacterRagdollTest::OnCreate() {
    m_bones.Check(Object());
    m_ragdollEnabled = m_bones.StartsEnabled();
    // At rest, so that nothing but the ragdoll moves the bones.
    m_animator->SetBool("ground", true);
    for (const AnimatorId parameter : {"velocity", "inputX", "inputY", "bodyPose", "weaponLocomotion"})
        m_animator->SetFloat(parameter, 0);
    EnableRagdoll(false);
}

// Runs in full even when the state does not change: OnCreate relies on that to bring the bones
// into the off state, whatever was authored.
void CharacterRagdollTest::EnableRagdoll(bool enable) {
    m_ragdollEnabled = enable;
    // The animator goes off before the first body is freed and comes back only after the last is
    // kinematic again, so the two do not drive the bones at once.
    if (enable)
        m_animator->SetEnabled(false);
    for (std::size_t bone = 0; bone < m_bones.Count(); ++bone) {
        if (Collider* collider = m_bones.ColliderOf(bone))
            collider->SetTrigger(!enable);
        if (RagdollJoint* joint = m_bones.Joint(bone))
            joint->SetCollisionEnabled(enable);
        Rigidbody* body = m_bones.Body(bone);
        if (!body)
            continue;
        if (!enable && !body->IsKinematic())
            Stop(*body);
        SetFalling(*body, enable);
    }
    if (!enable)
        m_animator->SetEnabled(true);
}

void CharacterRagdollTest::FrameStep() {
    if (Service<Input>().WasPressed(Key::R))
        EnableRagdoll(!m_ragdollEnabled);
}

} // namespace game
