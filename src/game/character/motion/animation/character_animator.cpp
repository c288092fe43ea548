/*
 * Feeds a character's state into its animators every frame and plays one-off actions through the
 * override controller. Bind subscribes to weapon, death, revive, skydiving, ground and building
 * changes; OnUpdate handles what varies continuously. The skin and logic animators mostly receive
 * the same parameters, and the last written values are kept so that unchanged ones are not written
 * again. The client driving the character reads its input and sends jumps to the others, whose
 * copies infer movement from position. Death switches the animators off and the ragdoll on, and
 * revival reverses that.
 */
#include "game/character/motion/animation/character_animator.h"

#include "game/character/combat/api/character_camera.h"
#include "game/character/combat/api/emotion_manager.h"
#include "game/character/combat/api/kits_manager.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_ragdoll.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/api/character_movement.h"
#include "game/character/motion/api/character_skydiving.h"
#include "platform/animation/animator.h"
#include "platform/animation/rig/constraints.h"

namespace game {
namespace {

using C = CharacterAnimatorConstants;

// Share of the remaining gap closed per second, before clamping: at 10, a frame of 0.02 seconds
// closes a fifth of it.
constexpr float k_weaponPoseRate = 10;
constexpr float k_rigRate = 10;
constexpr float k_rigWeightArmed = 1;
constexpr float k_rigWeightEmptyHanded = 0.185f;
// Shorter shifts in one frame count as standing still, which keeps tiny jitter from being
// normalised into a full direction.
constexpr float k_stillDirection = 0.00001f;
constexpr int k_weaponLocomotionAdditiveLayer = 1;
constexpr int k_fireLayer = 3;
/// How long a stop flag holds after the character has come to rest.
constexpr float k_stopFlagSeconds = 0.3f;
/// A jump mark that arrives in the same frame as another waits this long, so that both are seen.
constexpr int k_jumpMarkDelayFrames = 2;
// The order must match StopFlag, since UpdateStopTransitions uses one index for both.
constexpr AnimatorId k_stopFlags[] = {C::StopForwardDirMovePropertyID, C::StopBackwardDirMovePropertyID,
                                      C::StopRightDirMovePropertyID, C::StopLeftDirMovePropertyID};
enum StopFlag { Forward, Backward, Right, Left };

float AimPoseValue(AimPose pose) {
    return static_cast<float>(pose);
}

} // namespace

void CharacterAnimator::Describe(Fields& fields) {
    fields.Optional("rigBuilder", m_rigBuilder);
    fields.Required("skinAnimator", m_skinAnimator);
    fields.Required("logicAnimator", m_logicAnimator);
    fields.Required("overrideAnimatorController", m_overrideAnimatorController);
    fields.Optional("headPartOverride", m_headPartOverride);
    fields.Optional("ikGunBonePositionConstraint", m_ikGunBonePositionConstraint);
}

// Until this has run, OnUpdate returns at once because there is no character. The subscriptions
// write on change, so a state that already holds at this point is not written here.
ICharacterAnimator& CharacterAnimator::Bind(ICharacterHandler& character, const CharacterAnimatorConfig& config) {
    m_character = &character;
    m_config = &config;
    m_overrideAnimatorController->Bind(*config.overrideAnimatorConfig);

    character.WeaponManager().OnChangeCurrentWeaponEvent.Add(this, &CharacterAnimator::OnChangeCurrentWeapon);
    character.Stats().OnDeathFromSourceEvent.Add(this, &CharacterAnimator::OnDeath);
    character.Stats().OnReviveEvent.Add(this, &CharacterAnimator::OnRevive);
    ICharacterSkydiving& skydiving = character.Skydiving();
    // The id is captured by value because the handler outlives this call.
    const auto writeOnChange = [this](ObservableValue<bool>& flag, AnimatorId id) {
        flag.OnChangedEvent.Add(this, [this, id](bool value) { WriteBool(id, value); });
    };
    writeOnChange(skydiving.IsSkydivingFlag, C::SkydivePropertyID);
    writeOnChange(skydiving.IsDive, C::DivePropertyID);
    writeOnChange(skydiving.IsGlider, C::GliderPropertyID);
    writeOnChange(skydiving.IsGliderControlReady, C::GliderControlReadyPropertyID);
    character.Movement().OnChangeGroundStateEvent.Add(
        this, [this](bool grounded) { WriteBool(C::GroundPropertyID, grounded); });
    character.BuildingMode.OnChangedEvent.Add(this, &CharacterAnimator::OnBuildingModeChanged);
    // Until something dissolves a dead body, a hidden one is simply shrunk away.
    character.DeadBodyIsHidden.OnChangedEvent.Add(this, [this](bool isHidden) {
        AnimatorTransform().SetLocalScale(isHidden ? Vector3::Zero() : Vector3::One());
        // A body that no one sees any more need not go on falling.
        if (ICharacterRagdoll* ragdoll = m_character->Ragdoll(); isHidden && ragdoll)
            ragdoll->EnableRagdoll(false);
    });

    m_actorRoot = &character.Root();
    // Starting from the current position keeps a remote copy's first frame from measuring a move
    // all the way from the origin.
    m_latestPosition = m_actorRoot->Position();
    return *this;
}

// Scale and lean are applied to the skin animator's own transform, which leaves the actor root,
// used for position and direction, untouched.
Transform& CharacterAnimator::AnimatorTransform() const {
    return m_skinAnimator->Object();
}

void CharacterAnimator::OnDisable() {
    m_changeAimPoseProcessing.Stop();
}

void CharacterAnimator::WriteFloat(AnimatorId id, float value) {
    m_skinAnimator->SetFloat(id, value);
    m_logicAnimator->SetFloat(id, value);
}

void CharacterAnimator::WriteBool(AnimatorId id, bool value) {
    m_skinAnimator->SetBool(id, value);
    m_logicAnimator->SetBool(id, value);
}

// The last value is what was written, not what was last asked for, so a slow drift adds up until
// it exceeds EPSILON and is then written.
bool CharacterAnimator::WriteIfChanged(float& last, AnimatorId id, float value) {
    if (std::abs(value - last) <= EPSILON)
        return false;
    last = value;
    WriteFloat(id, value);
    return true;
}

bool CharacterAnimator::WriteIfChanged(bool& last, AnimatorId id, bool value) {
    if (last == value)
        return false;
    last = value;
    WriteBool(id, value);
    return true;
}

// The order of the steps matters. UpdateInput sets the damped direction that the lean and the stop
// flags read, UpdateSprintWeights sets the weight that UpdateAimPose reads, and UpdateAimPose sets
// the value that the gun bone constraint follows. The dead are skipped, as their animators are
// off.
void CharacterAnimator::OnUpdate() {
    if (!m_character || m_character->Stats().IsDead() || !m_skinAnimator->IsEnabled())
        return;
    const float deltaTime = Time::Delta();
    // Whoever drives the character does so for the whole frame.
    const bool isLocal = m_character->IsLocalActor();
    UpdateWeaponPose(deltaTime);
    const Vector2 move = MoveDirection(isLocal);
    // An active emotion counts as standing still even while a direction is held; the direction
    // itself is still passed on to UpdateInput.
    const float velocityMoving = m_character->EmotionManager().IsEmotionActive.Value() ? 0 : move.Length();
    const ICharacterMovement& movement = m_character->Movement();
    const bool isSprint = movement.IsSprint();
    const bool isSkydiving = m_character->Skydiving().IsSkydiving();

    WriteIfChanged(m_lastVelocityMoving, C::VelocityID, velocityMoving);
    UpdateRigWeight(isSkydiving, deltaTime);
    const float smoothTime = isSkydiving ? m_config->inputVectorDampSkydive
                             : isSprint  ? m_config->inputVectorDampSprint
                                         : m_config->inputVectorDamp;
    UpdateInput(move, velocityMoving, smoothTime, deltaTime);
    UpdateSprintWeights(isSprint, deltaTime);
    UpdateForwardLean(isSprint, deltaTime);
    UpdateJump(isLocal);
    UpdateBodyPose(movement.IsCrouch(), deltaTime);
    UpdateAimPose(isSprint);
    UpdateGunBoneConstraint();
    UpdateStopTransitions(velocityMoving, deltaTime);
    // The controllers take the pitch as a turn about the right axis, which is positive downwards.
    WriteIfChanged(m_lastCurrentRotX, C::AimYPropertyID, -m_character->CharacterCamera().CurrentRotX());
}

void CharacterAnimator::UpdateWeaponPose(float deltaTime) {
    const float pose = AimPoseValue(m_character->Aiming().CurrentAimPose());
    if (m_weaponPoseValue == pose)
        return;
    const float before = m_skinAnimator->GetFloat(C::WeaponPosePropertyID);
    m_weaponPoseValue = before + (pose - before) * Clamp01(deltaTime * k_weaponPoseRate);
    if (std::abs(before - m_weaponPoseValue) > EPSILON)
        WriteFloat(C::WeaponPosePropertyID, m_weaponPoseValue);
}

// A copy elsewhere knows only where its character went, so it reports a unit or no direction whatever the speed.
Vector2 CharacterAnimator::MoveDirection(bool isLocal) {
    if (isLocal)
        return m_character->InputManager().Input().moveDirection;
    const Vector3 position = m_actorRoot->Position();
    // Height is dropped so that falling or climbing alone does not look like walking.
    Vector3 shift = (position - m_latestPosition).WithY(0);
    m_latestPosition = position;
    shift = shift.Length() > k_stillDirection ? shift.Normalized() : Vector3::Zero();
    // Turned into the character's own axes, so a copy moving the way it faces gives x 0 and y 1
    // whichever way that is in the world.
    const Vector3 local = m_actorRoot->InverseTransformDirection(shift);
    return {local.x, local.z};
}

// Blends the first rig layer alone towards its target; skydiving takes the weight to 0 whether or
// not a weapon is held. A missing builder or layer is skipped.
void CharacterAnimator::UpdateRigWeight(bool isSkydiving, float deltaTime) {
    const std::span<const Ref<Rig>> layers = m_rigBuilder ? m_rigBuilder->Layers() : std::span<const Ref<Rig>>();
    if (layers.empty() || !layers.front())
        return;
    const bool isArmed = m_character->WeaponManager().ExistEquipedWeapon();
    const float target = isSkydiving ? 0 : isArmed ? k_rigWeightArmed : k_rigWeightEmptyHanded;
    const float weight = m_lastRigWeight + (target - m_lastRigWeight) * Clamp01(deltaTime * k_rigRate);
    if (std::abs(weight - m_lastRigWeight) <= EPSILON)
        return;
    m_lastRigWeight = weight;
    layers.front()->SetWeight(weight);
}

// Smooths the raw direction and writes it when it has changed enough. The raw direction is
// remembered apart from the smoothed one, so that the frame in which the input changes can be
// told.
void CharacterAnimator::UpdateInput(Vector2 move, float velocityMoving, float smoothTime, float deltaTime) {
    const Vector2 damped =
        SmoothDamp(m_lastInputDirectionDamped, move, m_inputDirectionVelocity, smoothTime, deltaTime);
    const Vector2 change = move - m_lastMoveDirection;
    // When movement has just stopped, the last smoothed direction is saved as the previous input.
    // This must come before m_lastInputDirectionDamped is replaced below, or the direction saved
    // would already have begun to fade.
    if (velocityMoving < EPSILON && (std::abs(change.x) > EPSILON || std::abs(change.y) > EPSILON)) {
        WriteFloat(C::PrevInputXPropertyID, m_lastInputDirectionDamped.x);
        WriteFloat(C::PrevInputYPropertyID, m_lastInputDirectionDamped.y);
    }
    m_lastMoveDirection = move;
    if (SqrDistance(damped, m_lastInputDirectionDamped) <= VECTOR_EPSILON_SQR)
        return;
    m_lastInputDirectionDamped = damped;
    WriteFloat(C::InputXPropertyID, damped.x);
    WriteFloat(C::InputYPropertyID, damped.y);
}

void CharacterAnimator::UpdateSprintWeights(bool isSprint, float deltaTime) {
    const float weightTarget = isSprint ? m_config->sprintWeight : 0;
    const float speedTarget = isSprint ? m_config->sprintSpeedMultiplier : m_config->jogSpeedMultiplier;
    // Clamped to 1 so that a long frame lands on the target rather than past it. With a rate of 5
    // and frames of 0.02 seconds the share is 0.1, and a weight going from 0 to 1 passes 0.1, then
    // 0.19.
    const float share = Clamp01((isSprint ? m_config->jogToSprintDamp : m_config->sprintToJogDamp) * deltaTime);
    WriteIfChanged(m_sprintWeight, C::SprintWeightPropertyID, Lerp(m_sprintWeight, weightTarget, share));
    WriteIfChanged(m_jogSpeedWeight, C::JogSpeedMultiplierPropertyID, Lerp(m_jogSpeedWeight, speedTarget, share));
}

// Turns the visible body towards the sprint direction, and back to 0 when the sprint ends.
void CharacterAnimator::UpdateForwardLean(bool isSprint, float deltaTime) {
    const Vector2 input = m_lastInputDirectionDamped;
    // The sideways part comes first in atan2, so the angle is measured from straight ahead: input
    // of 1 and 1 gives 45 degrees, and a sprintDirectionWeight of 0.5 makes that 22.5.
    const float target =
        isSprint ? std::atan2(input.x, input.y) * k_radiansToDegrees * m_config->sprintDirectionWeight : 0;
    const float rate = isSprint ? m_config->jogToSprintDamp : m_config->sprintToJogDamp;
    m_forwardRotationAngle = Lerp(m_forwardRotationAngle, target, deltaTime * rate);
    AnimatorTransform().SetLocalRotation(Quaternion::Euler({0, m_forwardRotationAngle, 0}));
}

// The driver decides the jump and tells the others, whose copies show it at their next update.
void CharacterAnimator::UpdateJump(bool isLocal) {
    // A remote copy shows the mark left by OnJumpRPC and does not judge the jump itself.
    if (!isLocal) {
        WriteIfChanged(m_lastSyncJump, C::JumpPropertyID, m_syncJump);
        return;
    }
    // WriteIfChanged is true only on a change, so a message goes out when the jump starts or ends
    // and not every frame.
    if (WriteIfChanged(m_lastJump, C::JumpPropertyID, m_character->Movement().JumpAllowed()))
        m_jumpCall.ToOthers(m_lastJump);
}

void CharacterAnimator::UpdateBodyPose(bool isCrouch, float deltaTime) {
    const float pose =
        SmoothDamp(m_bodyPose, isCrouch ? 1.0f : 0.0f, m_bodyPoseVelocity, m_config->crouchToggleDamp, deltaTime);
    // The override animators are written only along with the main ones, so all of them hold the
    // same crouch value.
    if (!WriteIfChanged(m_bodyPose, C::BodyPosePropertyID, pose))
        return;
    for (Animator* overrides :
         {m_overrideAnimatorController->SkinAnimator(), m_overrideAnimatorController->LogicAnimator()})
        if (overrides)
            overrides->SetFloat(C::BodyPosePropertyID, pose);
}

void CharacterAnimator::UpdateAimPose(bool isSprint) {
    const AimPose pose = m_character->Aiming().CurrentAimPose();
    // A new blend starts when the pose changes; in between, the running one keeps moving
    // m_aimPoseValue.
    if (pose != m_lastAimPose) {
        StartAimPoseTransition(m_lastAimPose, pose);
        m_lastAimPose = pose;
    }
    // Sprinting lowers the aim in step with the sprint weight: at 0.4 of a sprintWeight of 0.8 the
    // share is 0.5, so an aim value of 1 is written as 0.5. Once the sprint ends, the share is 0
    // at once.
    const float sprintShare = isSprint ? Clamp01(m_sprintWeight / m_config->sprintWeight) : 0;
    m_aimPoseValueInfluencedSprint = m_aimPoseValue * (1 - sprintShare);
    WriteIfChanged(m_lastAimPoseValueInfluencedSprint, C::WeaponPosePropertyID, m_aimPoseValueInfluencedSprint);
}

// The running blend is stopped first, since two at a time would both write m_aimPoseValue.
void CharacterAnimator::StartAimPoseTransition(AimPose from, AimPose to) {
    m_changeAimPoseProcessing.Stop();
    m_changeAimPoseProcessing = Start(ChangeAimPose(from, to));
}

// From Relaxed, the weapon comes up to the hip quickly, and only then to the eye.
Sequence CharacterAnimator::ChangeAimPose(AimPose from, AimPose to) {
    const bool isFirstLeg = from == AimPose::Relaxed && to == AimPose::Targeted;
    const float target = AimPoseValue(isFirstLeg ? AimPose::NonTargeted : to);
    const float duration = from == AimPose::Relaxed ? m_config->exitRelaxedAimPoseDamp : m_config->aimPoseDamp;
    for (float elapsed = 0; elapsed < duration; co_await NextFrame()) {
        // Capping the elapsed time makes the last step land exactly on the target: with a duration
        // of 0.1 and frames of 0.04, the blend stands at 40, 80 and then 100 percent.
        elapsed = std::min(elapsed + Time::Delta(), duration);
        m_aimPoseValue = AimPoseValue(from) + (target - AimPoseValue(from)) * Clamp01(elapsed / duration);
    }
    if (isFirstLeg)
        StartAimPoseTransition(m_lastAimPose, to);
}

// The constraint follows the aim after the sprint has lowered it. With no weapon this returns
// early, so OnChangeCurrentWeapon resets the weight itself.
void CharacterAnimator::UpdateGunBoneConstraint() {
    const WeaponConfig* weapon = m_character->WeaponManager().CurrentWeaponConfig();
    if (!weapon || !m_ikGunBonePositionConstraint)
        return;
    const float target = weapon->useIkGunBoneOffset ? Clamp01(m_aimPoseValueInfluencedSprint) : 0;
    if (std::abs(m_ikGunBonePositionConstraint->Weight() - target) > EPSILON)
        m_ikGunBonePositionConstraint->SetWeight(target);
}

// Raises one of four flags when the character comes to rest, so that the controller can tell which
// way it was going, and clears them when the time is up or movement resumes.
void CharacterAnimator::UpdateStopTransitions(float velocityMoving, float deltaTime) {
    // The timer runs down before a new stop is looked for, so a stop found in this frame gets its
    // full time.
    if (m_saveValueStopActionDirectionTimer > 0) {
        m_saveValueStopActionDirectionTimer -= deltaTime;
        if (m_saveValueStopActionDirectionTimer <= 0)
            m_stopDirMove.fill(false);
    }
    const bool isStill = velocityMoving < EPSILON;
    // m_lastVelocity is updated only on stopping and starting, so this holds once per stop.
    if (isStill && std::abs(velocityMoving - m_lastVelocity) > EPSILON) {
        m_stopDirMove.fill(false);
        // The raw direction may already be zero here, while the damped one still points the way
        // the character was going.
        const Vector2 damped = m_lastInputDirectionDamped;
        const float across = std::abs(damped.x);
        const float along = std::abs(damped.y);
        // The stronger axis wins and a tie goes to forward or backward: 0.2 across with 0.9 along
        // raises Forward, while -0.7 across with 0.3 along raises Left.
        if (along >= across && along > EPSILON) {
            m_stopDirMove[Forward] = damped.y > 0;
            m_stopDirMove[Backward] = damped.y < -EPSILON;
        } else if (across > along && across > EPSILON) {
            m_stopDirMove[Right] = damped.x > 0;
            m_stopDirMove[Left] = damped.x < -EPSILON;
        }
        m_lastVelocity = velocityMoving;
        m_saveValueStopActionDirectionTimer = k_stopFlagSeconds;
    } else if (!isStill && m_lastVelocity < EPSILON) {
        m_lastVelocity = velocityMoving;
        // Moving again ends the hold early, so a stop flag does not linger into the new movement.
        m_saveValueStopActionDirectionTimer = 0;
        m_stopDirMove.fill(false);
    }
    for (size_t flag = 0; flag < m_stopDirMove.size(); ++flag)
        WriteIfChanged(m_lastStopDirMove[flag], k_stopFlags[flag], m_stopDirMove[flag]);
}

void CharacterAnimator::OnLateUpdate() {
    if (!m_skinAnimator->IsEnabled() || !m_overrideAnimatorController)
        return;
    m_overrideAnimatorController->OnLateUpdate();
    if (m_headPartOverride)
        m_headPartOverride->OverrideProcessingUpdate();
}

// Switching off the skin animator also halts OnUpdate and OnLateUpdate, which both check it.
void CharacterAnimator::EnableAnimators(bool enable) {
    if (m_headPartOverride && m_headPartOverride->PartAnimator())
        m_headPartOverride->PartAnimator()->SetEnabled(enable);
    m_skinAnimator->SetEnabled(enable);
    m_logicAnimator->SetEnabled(enable);
}

// Only the driver may cancel. It applies the trigger itself because ToOthers does not come back to
// it.
void CharacterAnimator::CancelJump() {
    if (!m_character->IsLocalActor())
        return;
    OnCancelJumpRPC();
    m_cancelJumpCall.ToOthers();
}

void CharacterAnimator::OnCancelJumpRPC() {
    m_skinAnimator->SetTrigger(C::CancelJumpPropertyID);
    m_logicAnimator->SetTrigger(C::CancelJumpPropertyID);
}

// Stores the mark for UpdateJump to show. If a jump and its end both arrive in frame 100, the
// first is stored at once and the second waits for two frames; stored right away, it would hide
// the first. The sound is not delayed.
void CharacterAnimator::OnJumpRPC(bool enabled) {
    if (m_lastSyncJumpFrame == Time::FrameCount()) {
        Start(MarkJumpLater(enabled));
    } else {
        m_syncJump = enabled;
        m_lastSyncJumpFrame = Time::FrameCount();
    }
    if (enabled)
        m_character->Movement().PlayJumpSound();
}

Sequence CharacterAnimator::MarkJumpLater(bool enabled) {
    co_await Frames(k_jumpMarkDelayFrames);
    m_syncJump = enabled;
    // The frame is noted here too, so that a mark arriving in this same frame is delayed in its
    // turn.
    m_lastSyncJumpFrame = Time::FrameCount();
}

// For callers that do not need the animation data; the lookup result is dropped.
void CharacterAnimator::PlayAnim(const std::string& animName) {
    const AnimationData* found = nullptr;
    m_overrideAnimatorController->TryPlayAnim(animName, found);
}

// A null weapon means empty hands: the weapon parameters go back to 0 and whatever the override
// controller is playing is stopped. Otherwise the weapon's ids are written and its equip animation
// is requested.
void CharacterAnimator::OnChangeCurrentWeapon(CharacterData*, const WeaponConfig* weapon) {
    if (!weapon) {
        if (m_ikGunBonePositionConstraint)
            m_ikGunBonePositionConstraint->SetWeight(0);
        WriteFloat(C::WeaponLocomotionPropertyID, 0);
        m_skinAnimator->SetFloat(C::AimOffsetIdPropertyID, 0);
        m_overrideAnimatorController->TryStopCurrentAnim();
        m_overrideAnimatorController->TryStopCurrentSequence();
        return;
    }
    WriteFloat(C::WeaponLocomotionPropertyID, static_cast<float>(weapon->weaponLocomotionAnimId));
    m_skinAnimator->SetFloat(C::AimOffsetIdPropertyID, static_cast<float>(weapon->aimOffsetId));
    // The additive layer is weighted in only for weapons that use it; its id is left as it was for
    // the others, whose layer weight is 0.
    const float additive = weapon->useWeaponLocomotionAdditiveAnimId ? 1 : 0;
    if (std::abs(m_skinAnimator->LayerWeight(k_weaponLocomotionAdditiveLayer) - additive) > EPSILON)
        m_skinAnimator->SetLayerWeight(k_weaponLocomotionAdditiveLayer, additive);
    if (weapon->useWeaponLocomotionAdditiveAnimId)
        m_skinAnimator->SetFloat(C::WeaponLocomotionAdditivePropertyID,
                                 static_cast<float>(weapon->weaponLocomotionAdditiveAnimId));
    PlayAnim(weapon->equipAnimCharacterName);
}

// The weapon's one name refers to either a sequence or a single animation, and the flag says which
// list to search.
void CharacterAnimator::OnMeleeWeaponFire(const MeleeWeaponConfig& weapon) {
    if (weapon.fireAnimCharacterNameIsSequence)
        m_overrideAnimatorController->TryPlaySequence(weapon.fireAnimCharacterName, 0);
    else
        PlayAnim(weapon.fireAnimCharacterName);
}

void CharacterAnimator::OnRaycastWeaponFire(const RaycastWeaponConfig& weapon) {
    // Shots go straight to the skin animator's fire layer, so they do not replace what the
    // override controller is playing.
    m_skinAnimator->Play(weapon.fireAnimCharacterName, k_fireLayer, 0);
}

void CharacterAnimator::OnRaycastWeaponStartClipReloading(const RaycastWeaponClipReloadConfig& reload) {
    PlayAnim(reload.reloadAnimCharacterName);
}

// The second part of a shell reload loops once for each shell after the first.
void CharacterAnimator::OnRaycastWeaponStartInsertReloading(const RaycastWeaponInsertReloadConfig& reload, int shells) {
    constexpr size_t k_insertPart = 1;
    const std::string& name = reload.reloadingSequenceCharacterName;
    const SequenceData* sequence = name.empty() ? nullptr : m_overrideAnimatorController->GetSequenceData(name);
    // The plain sequence already covers the first shell. With 4 shells and a second part of 0.6
    // seconds, 1.8 seconds are added; with one shell, an unknown name or too few parts, nothing is
    // added.
    float extra = 0;
    if (sequence && shells - 1 > 0 && sequence->anims.size() > k_insertPart)
        extra = sequence->anims[k_insertPart].duration * static_cast<float>(shells - 1);
    m_overrideAnimatorController->TryPlaySequence(name, extra);
}

void CharacterAnimator::EnableLoopInOverrideAnimator(bool loop) {
    for (Animator* overrides :
         {m_overrideAnimatorController->SkinAnimator(), m_overrideAnimatorController->LogicAnimator()})
        if (overrides)
            overrides->SetBool(C::LoopID, loop);
}

// Returns the config entry that was found, or null if the lookup sets none; the caller does not
// own it.
const AnimationData* CharacterAnimator::OnStartUsingKit(const std::string& useKitAnimName) {
    const AnimationData* found = nullptr;
    m_overrideAnimatorController->TryPlayAnim(useKitAnimName, found);
    return found;
}

// Stops the animation only if the kit's own is still the current one, so that another action which
// has replaced it is not cut short.
void CharacterAnimator::OnCompletedUsingKit(const KitUsingData& use) {
    const AnimationData* playing = m_overrideAnimatorController->CurrentPlayedAnim();
    if (playing && use.animationData && playing->animName == use.animationData->animName)
        m_overrideAnimatorController->TryStopCurrentAnim();
}

// The builder kit is switched both ways, while the start animation belongs to entering the mode
// alone.
void CharacterAnimator::OnBuildingModeChanged(bool active) {
    m_character->KitsManager().Cache().EnableBuilderKit(active);
    if (!active)
        return;
    const AnimationData* found = nullptr;
    m_overrideAnimatorController->TryPlayAnim(C::BuildingStartAnim, found, 1, true, 1);
}

// Reached both where the death is decided and through the death message on other clients, as both
// raise the same event. Stopping the sequences also ends an aim blend or a delayed jump mark that
// is still waiting.
void CharacterAnimator::OnDeath() {
    StopAllSequences();
    m_overrideAnimatorController->TryStopCurrentAnim();
    if (m_rigBuilder)
        for (const Ref<Rig>& layer : m_rigBuilder->Layers())
            if (layer)
                layer->SetEnabled(false);
    // The ragdoll starts from the pose of this very frame.
    m_skinAnimator->EnsurePose();
    // The animators go off before the ragdoll comes on, so that the two do not both move the
    // bones.
    EnableAnimators(false);
    if (ICharacterRagdoll* ragdoll = m_character->Ragdoll())
        ragdoll->EnableRagdoll(true);
}

// Undoes OnDeath in reverse: the ragdoll lets go of the body before the animators take it back.
void CharacterAnimator::OnRevive() {
    if (ICharacterRagdoll* ragdoll = m_character->Ragdoll())
        ragdoll->EnableRagdoll(false);
    EnableAnimators(true);
    if (m_rigBuilder)
        for (const Ref<Rig>& layer : m_rigBuilder->Layers())
            if (layer)
                layer->SetEnabled(true);
    // Death stopped the current animation, so the building mode is applied again; if it is still
    // active, its start animation is requested once more.
    OnBuildingModeChanged(m_character->BuildingMode.Value());
}

} // namespace game
