/*
 * Animates a character with two animators: the skin gets the locomotion parameters, and the other
 * plays actions such as equipping or reloading, whose upper-body pose is then blended onto the
 * skin's bones. Bind has to run before OnLateUpdate, because it finds the movement parts, pairs
 * the bones and subscribes to the character's events. From then on, events start actions or switch
 * the ragdoll, and OnLateUpdate eases the parameters and blends the action in.
 */
#include "game/pending/stand_in_animator.h"

#include "game/character/core/api/character_ragdoll.h"

#include "game/character/combat/holder.h"
#include "game/character/motion/ground/character_movement.h"
#include "game/character/motion/skydiving/character_skydiving.h"

namespace game {
namespace {

constexpr float k_blendSpeed = 10;
constexpr float k_sprintWeight = 0.5f;
constexpr AnimatorId k_noAction = "none";
constexpr AnimatorId k_shellLoop = "reload_shell_insert";

} // namespace

void StandInAnimator::Describe(Fields& fields) {
    fields.Required("skin", m_skin);
    fields.Required("override", m_actions);
}

void StandInAnimator::Bind(ICharacterHandler& character) {
    m_character = &character;
    m_movement = &Object().Require<CharacterMovement>();
    m_skydiving = &Object().Require<CharacterSkydiving>();
    m_movement->OnJumpCanceledEvent.Add(this, [this] { m_skin->SetTrigger("cancelJump"); });
    // Bones are matched by name, so both skeletons need all nine under these names.
    for (const char* bone : {"Spine", "Chest", "RArm", "LArm", "RForearm", "LForearm", "RHand", "LHand", "Gun"})
        m_bones.emplace_back(m_skin->Object().FindChild(bone), m_actions->Object().FindChild(bone));
    // On the skin, the end of an emotion is recognised by its text; other events carry their
    // number in intValue.
    m_skin->OnClipEvent.Add(this, [this](const ClipEvent& event) {
        baseEvents.AnimEvent(event.text == "end_emotion" ? AnimationEvents::end_emotion
                                                         : static_cast<AnimationEvents>(event.intValue));
    });
    m_actions->OnClipEvent.Add(this, [this](const ClipEvent& event) {
        overrideEvents.AnimEvent(static_cast<AnimationEvents>(event.intValue));
    });
    // The ragdoll takes the body over at death, and gives it back at the revive.
    character.Stats().OnDeathInfoEvent.Add(this, [this] { LetRagdollFall(true); });
    character.Stats().OnReviveEvent.Add(this, [this] { LetRagdollFall(false); });
    character.WeaponManager().OnChangeCurrentWeaponEvent.Add(this, &StandInAnimator::StartHolding);
    character.DeadBodyIsHidden.OnChangedEvent.Add(
        this, [this](bool isHidden) { m_skin->Object().SetLocalScale(isHidden ? Vector3::Zero() : Vector3::One()); });
}

const AnimationData* StandInAnimator::GetAnimationData(const std::string& name) const {
    // A length of zero means that there is no such animation to report. The returned pointer stays
    // valid while this animator lives, since a std::map doesn't move its entries; asking again
    // rewrites the same entry.
    const float length = m_actions->StateLength(name);
    return length > 0 ? &(m_animations[name] = {length}) : nullptr;
}

void StandInAnimator::StartHolding() {
    const WeaponConfig* weapon = m_character->WeaponManager().CurrentWeaponConfig();
    m_skin->SetFloat("weaponLocomotion", weapon ? static_cast<float>(weapon->weaponLocomotionAnimId) : 0);
    // Without a weapon this enters the "none" state, which BlendActionIn reads as no action, so
    // the arms fade back to the skin's pose.
    m_actions->Play(weapon ? AnimatorId(weapon->equipAnimCharacterName) : k_noAction);
}

void StandInAnimator::LetRagdollFall(bool fall) {
    ICharacterRagdoll* ragdoll = m_character->Ragdoll();
    if (!ragdoll)
        return;
    // The pose is asked for before the ragdoll is enabled and the skin's animator disabled, so
    // that the fall starts from a posed body.
    if (fall)
        m_skin->EnsurePose();
    ragdoll->EnableRagdoll(fall);
    m_skin->SetEnabled(!fall);
}

void StandInAnimator::OnLateUpdate() {
    // While the ragdoll holds the body, writing bone poses here would work against it.
    if (m_character->Ragdoll() && m_character->Ragdoll()->IsEnabled())
        return;
    const auto ease = [&](AnimatorId id, float goal) {
        m_skin->SetFloat(id, MoveTowards(m_skin->GetFloat(id), goal, k_blendSpeed * Time::Delta()));
    };
    const Vector2 move = m_character->InputManager().Input().moveDirection;
    ease("inputX", move.x);
    ease("inputY", move.y);
    ease("velocity", move.Length());
    ease("weaponPose", static_cast<float>(m_character->Aiming().CurrentAimPose()));
    // Set at once rather than eased, so the aim doesn't lag behind the camera; the sign is turned
    // around from the camera's pitch.
    m_skin->SetFloat("aimY", -m_character->CharacterCamera().CurrentRotX());
    ease("bodyPose", m_movement->IsCrouch() ? 1 : 0);
    ease("sprintWeight", m_movement->IsSprint() ? k_sprintWeight : 0);
    m_skin->SetBool("ground", m_movement->IsGrounded());
    m_skin->SetBool("jump", m_movement->JumpAllowed());
    m_skin->SetBool("skydive", m_skydiving->IsSkydiving());
    m_skin->SetBool("dive", m_skydiving->IsDive.Value());
    m_skin->SetBool("glider", m_skydiving->IsGlider.Value());
    BlendActionIn();
}

void StandInAnimator::BlendActionIn() {
    const AnimatorId action = m_actions->CurrentState();
    // An action ends when its progress reaches 1, except for the shell loop, which holds the arms
    // until another state replaces it.
    const bool isActing = action != k_noAction && (m_actions->Progress() < 1 || action == k_shellLoop);
    m_actionWeight = MoveTowards(m_actionWeight, isActing ? 1 : 0, k_blendSpeed * Time::Delta());
    // At zero weight the skin's pose stands as it is, and the bones need no work.
    if (m_actionWeight == 0)
        return;
    // Blends in local space: at weight 0.5 a bone lies halfway between the two poses. The scale
    // stays the skin's own.
    for (const auto& [bone, twin] : m_bones)
        bone->SetLocalPose(Lerp(bone->LocalPosition(), twin->LocalPosition(), m_actionWeight),
                           Lerp(bone->LocalRotation(), twin->LocalRotation(), m_actionWeight), bone->LocalScale());
}

} // namespace game
