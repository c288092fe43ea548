/*
 * Moves a character in two stages. The physics step looks for ground and slope around the feet and
 * stores what it finds; the frame update turns that and the input into landing, jump, gravity,
 * turn, sprint and finally one step of the controller. Only the local actor simulates, while death
 * and skydiving suspend both stages. Changes of the grounded, sprint and crouch states go from the
 * owner to the other copies. `Bind` must come first, because nearly everything here reads the
 * config and the sibling components it stores.
 */
#include "game/character/motion/ground/character_movement.h"

#include "game/app/api/game_core_handle.h"
#include "game/character/combat/api/aim_assist.h"
#include "game/character/combat/api/character_aiming.h"
#include "game/character/combat/api/emotion_manager.h"
#include "game/character/combat/api/look_sensitivity.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_settings_config.h"
#include "game/character/motion/api/character_animator.h"
#include "game/character/motion/api/character_skydiving.h"
#include "game/character/motion/pace.h"
#include "game/character/motion/sounds.h"
#include "game/data/api/character_config.h"
#include "game/match/shortcuts.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

/// Keeps a standing character pressed to the ground.
constexpr float k_restingVelocity = -2;
constexpr float k_deadlyFallDamage = 100;
// Compared with a squared distance: 1e-10 means that the normal may differ from straight up by a
// vector of length 1e-5 and still count as flat.
constexpr float k_flatNormalTolerance = 1e-10f;
constexpr size_t k_maxGroundColliders = 10;
constexpr size_t k_maxStairsHits = 10;
/// How near a new staircase must be built to lift the character onto it.
constexpr float k_stairsReach = 8;
/// The ray that looks for the staircase starts this many heights above the feet.
constexpr float k_stairsProbeHeights = 1.2f;

constexpr CameraShake::Shape k_sprintShake{ShakerId::Sprint, 0.5f, 0.03f, 0.25f, 5000};

} // namespace

void CharacterMovement::Describe(Fields& fields) {
    fields.Optional("lootDetectorCapsule", m_lootDetectorCapsule);
    fields.Optional("aimDetectorCapsule", m_aimDetectorCapsule);
}

void CharacterMovement::Bind(ICharacterHandler& character, const CharacterMovementConfig& config) {
    m_character = &character;
    m_config = &config;
    m_cc = &Object().Require<CharacterController>();
    m_inputManager = &Object().Require<CharacterInputManager>();
    m_stats = &Object().Require<CharacterStats>();
    m_skydiving = &Object().Require<CharacterSkydiving>();
    m_sprintTimeoutDelta = config.transitionJogToRunDuration;
    ResetTransforms();

    character.Stats().OnDeathFromSourceEvent.Add(this, [this] { EnableCollider(false); });
    character.Stats().OnReviveEvent.Add(this, [this] {
        // The reset also forgets any take-off height, so reviving at a lower place is not charged
        // as a fall.
        ResetTransforms();
        EnableCollider(true);
    });
    m_sprintShake.Register(CameraShakerOf(character), k_sprintShake, Game::CoreHandle().SprintShakeNoise());
    Gameplay().OnSetupPlaceEvent.Add(this, &CharacterMovement::OnSetupPlace);
}

void CharacterMovement::SetSprintShake(bool enable) {
    m_sprintShake.Set(enable);
}

void CharacterMovement::PlayJumpSound() {
    const CharacterSoundsConfig* sounds = m_character->Config().settings->characterSounds;
    if (sounds)
        ExtensionAudioSource::TryPlayRandomizeSFXEffect(
            sounds->jumpAudioClips, m_character->CharacterAudioSource2(), m_lastPlayedJumpAudioClipId,
            HeardSourcePriorityCategory::Danger, SoundOriginOf(*m_character));
}

void CharacterMovement::ResetTransforms() {
    SetIsCrouch(false);
    m_takeOffHeight.reset();
    // Both rotations take over the heading the object has now. With an older one left in either,
    // the next turn would swing the body back towards it.
    m_targetRot = m_currentRot = Object().LocalRotation();
    m_verticalVelocity = k_restingVelocity;
    m_jumpTimeoutDelta = m_config->jumpTimeout;
}

void CharacterMovement::OnFixedUpdate() {
    if (!m_character->IsLocalActor() || IsSuspended())
        return;
    // Both checks start at the feet, and are asked of the physics together.
    const Vector3 center = Object().Position() + Vector3::Up() * m_config->offsetCapsule;
    const Vector3 reach = Vector3::Up() * (m_config->heightCapsule / 2);
    // The ray follows the controller's present height: at height 2 and a factor of 1.5 it is 1.5
    // long, and it shortens in a crouch.
    const float rayLength = m_cc->Height() / 2 * m_config->slopeForceRayLength;
    QueryFilter filter{m_config->groundLayers, Triggers::Ignore, m_cc.Get()};
    filter.besidesNear = true;
    Collider* buffer[k_maxGroundColliders];
    const auto [overlapping, hit] =
        Service<Physics>().OverlapCapsuleAndRaycast(center + reach, center - reach, m_config->radiusCapsule, buffer,
                                                    {Object().Position(), -Vector3::Up()}, rayLength, filter);
    m_touchesGround = TouchesGround(overlapping, center, reach, filter);
    m_isOnSlope = StandsOnSlope(hit);
}

void CharacterMovement::OnUpdate() {
    if (m_skydiving->IsSkydiving()) {
        // The physics step is suspended during a skydive and would leave its last answer standing,
        // so it is cleared here. With the take-off height gone and the character already marked as
        // off the ground, the landing after a skydive measures a fall of zero.
        m_touchesGround = false;
        m_takeOffHeight.reset();
        SetIsSprint(false);
        SetGrounded(false);
    }
    if (IsSuspended())
        return;
    // Runs before the check for the local actor, since the other copies learn of a crouch by
    // remote call and must resize too.
    FitCapsule();
    if (!m_character->IsLocalActor())
        return;
    FollowGround();
    // The landing may have been fatal.
    if (IsSuspended())
        return;
    // The order matters. Jump needs the grounded state just set by FollowGround, gravity must see
    // the velocity of a new jump, and Move uses the heading, the sprint state and the vertical
    // velocity that the calls before it leave.
    Jump();
    ApplyGravity();
    Turn();
    UpdateSprint();
    Move();
}

const InputSnapshot& CharacterMovement::Input() const {
    return m_inputManager->Input();
}

Vector2 CharacterMovement::MoveInput() const {
    return m_character->EmotionManager().IsEmotionActive.Value() ? Vector2::Zero() : Input().moveDirection;
}

bool CharacterMovement::IsSuspended() const {
    return m_stats->IsDead() || m_skydiving->IsSkydiving();
}

// The capsules that find loot and aim targets crouch along, with their feet where they were.
void CharacterMovement::FitCapsule() {
    const float height = m_isCrouch ? m_config->crouchColliderHeight : m_config->standColliderHeight;
    if (m_cc->Height() == height)
        return;
    m_cc->SetHeight(height);
    for (CapsuleCollider* capsule : {m_lootDetectorCapsule.Get(), m_aimDetectorCapsule.Get()}) {
        if (!capsule)
            continue;
        // Must come before SetHeight, as it needs the old height. A capsule of height 2 centred at
        // 1 that shrinks to 1.2 moves by (1.2 - 2) / 2 = -0.4 to 0.6, and its bottom stays at 0.
        capsule->SetCenter(capsule->Center() + Vector3::Up() * ((height - capsule->Height()) / 2));
        capsule->SetHeight(height);
    }
}

// A built piece underfoot wins over any other ground, so that bots know what the character stands on.
bool CharacterMovement::TouchesGround(std::span<Collider*> found, Vector3 center, Vector3 reach, QueryFilter filter) {
    // The character's own capsule is no ground. Where the others fill the buffer, it may have kept the farthest of
    // them out of it, and they are asked for again with it.
    Collider* buffer[k_maxGroundColliders];
    // A full buffer may be incomplete. The second answer lies in the local buffer, declared
    // outside this block so that `found` stays valid in the loop below.
    if (found.size() == std::size(buffer)) {
        filter.besidesNear = false;
        found =
            Service<Physics>().OverlapCapsule(center + reach, center - reach, m_config->radiusCapsule, buffer, filter);
    }
    m_groundedPiece.reset();
    bool isGround = false;
    for (const Collider* collider : found) {
        if (!collider || collider == m_cc.Get())
            continue;
        if (collider->Object().Find<PieceMarker>()) {
            m_groundedPiece = collider->Object().FindInAncestors<BuildingModuleDetectableEntity>();
            return true;
        }
        // No early return here: a built piece may still follow in the list.
        isGround = true;
    }
    return isGround;
}

void CharacterMovement::OnSetupPlace(PlaceInstantiatedHandle& place) {
    if (!m_character || m_stats->IsDead() || place.PlaceType() != PlaceType::Stairs ||
        !place.PointForGetWorldCellIndex() ||
        SqrDistance(place.PointForGetWorldCellIndex()->Position(), Object().Position()) > k_stairsReach * k_stairsReach)
        return;
    // Start height and length are the same, so the ray ends at the feet. At height 2 it starts 2.4
    // above them and finds only steps between there and the feet.
    const float reach = m_cc->Height() * k_stairsProbeHeights;
    RaycastHit buffer[k_maxStairsHits];
    const auto hits = Service<Physics>().RaycastAll({Object().Position() + Vector3::Up() * reach, -Vector3::Up()},
                                                    reach, buffer, {m_config->groundLayers, Triggers::Ignore});
    const auto onPiece = std::ranges::find_if(hits, [this](const RaycastHit& hit) {
        return hit.collider && hit.collider.Get() != m_cc.Get() && hit.collider->Object().Find<PieceMarker>();
    });
    // Only noted here; the next Move carries it out. Without a piece among the hits the character
    // stays where it is.
    if (onPiece != hits.end())
        m_fixedPosition = onPiece->point;
}

bool CharacterMovement::StandsOnSlope(const std::optional<RaycastHit>& hit) {
    if (!hit)
        return false;
    m_slope = {hit->normal, m_character->Root().Rotation()};
    // While jump is pressed the ground does not count as a slope, because Move would multiply the
    // upward velocity by the slope factor as well.
    return SqrDistance(hit->normal, Vector3::Up()) >= k_flatNormalTolerance && !Input().jump;
}

float CharacterMovement::SlopeAngle() const {
    // The same value as flat ground gives, where the normal is at right angles to the facing. On a
    // slope of 30 degrees an upright body gets 120 when it faces uphill and 60 when it faces
    // downhill.
    constexpr float k_noSlopeFound = 90;
    // As the body's forward axis was, `Transform::Forward`.
    return m_slope ? Angle(m_slope->normal, m_slope->facing * Vector3::Forward()) : k_noSlopeFound;
}

void CharacterMovement::FollowGround() {
    // Compares the old state with the new finding, so it must come before SetGrounded. The height
    // is that of leaving the ground, not the top of the jump: a jump on level ground counts as no
    // fall.
    if (m_grounded && !m_touchesGround)
        m_takeOffHeight = Object().Position().y;
    else if (!m_grounded && m_touchesGround)
        Land();
    SetGrounded(m_touchesGround);
}

void CharacterMovement::Land() {
    const float height = Object().Position().y;
    // Taking the height out ends the fall. Without one, the fall comes to height - height = 0 and
    // costs nothing.
    const float fall = std::exchange(m_takeOffHeight, std::nullopt).value_or(height) - height;
    if (fall <= m_config->safeFallDistance || !m_config->fallDamage || !RunningMode() || !RunningMode()->fallDamage)
        return;
    // The whole fall counts, not just the part beyond the safe distance. With a deadly distance of
    // 10 and a multiplier of 1, a fall of 7 costs floor(7 / 10 * 100) = 70.
    OnFallDamageEvent(
        std::floor(fall / m_config->deathFallDistance * k_deadlyFallDamage * m_config->fallDamageMultiplier));
}

void CharacterMovement::Jump() {
    if (!m_grounded)
        return;
    if (JumpAllowed()) {
        // The speed that just reaches jumpHeight: a height of 1.25 under a gravity of -10 gives
        // sqrt(25) = 5. Gravity must be negative here, or a positive height leads to the root of a
        // negative number.
        m_verticalVelocity = std::sqrt(m_config->jumpHeight * -2 * m_config->gravity);
        PlayJumpSound();
    }
    // Runs down only on the ground, and ApplyGravity refills it in the air, so the timeout is a
    // wait after landing.
    if (m_jumpTimeoutDelta > 0)
        m_jumpTimeoutDelta -= Time::Delta();
}

void CharacterMovement::ApplyGravity() {
    // Both the capsule test and the controller must report ground; if either does not, the
    // character falls.
    if (!m_grounded || !m_cc->IsGrounded()) {
        m_jumpTimeoutDelta = m_config->jumpTimeout;
        m_verticalVelocity += m_config->gravity * Time::Delta();
    } else if (m_verticalVelocity < 0) {
        // Stops the speed of a fall from lasting on the ground. An upward velocity is left alone,
        // or a jump would be lost in the frame it starts.
        m_verticalVelocity = k_restingVelocity;
    }
}

const IAimAssist* CharacterMovement::ActiveAimAssist() const {
    const IAimAssist* assist = m_character->AimAssist();
    const bool isAssistedBot = assist && m_character->BotMode() == BotMode::Dynamic && assist->EnabledForBot();
    return m_character->IsLocalUser() || isAssistedBot ? assist : nullptr;
}

void CharacterMovement::Turn() {
    const IAimAssist* assist = ActiveAimAssist();
    const float share = assist ? 1 - assist->StaticDirectionInfluenceFactor() : 1;
    // An influence factor of 0.25 leaves the player 0.75 of the look input. At 1 the turn is
    // skipped entirely, including the easing towards an earlier target.
    if (share > 0)
        TurnBy(share * LookSensitivity(*m_character) * Input().look.x * RotationSpeedY(), RotationSmoothingY());
}

void CharacterMovement::TurnBy(float degrees, float smoothing) {
    m_targetRot = m_targetRot * Quaternion::AngleAxis(degrees, Vector3::Up());
    // The target turns at once and the body closes part of the gap: a smoothing of 10 at 0.02 s
    // covers a fifth of it. A call with zero degrees is therefore still needed to finish a turn.
    m_currentRot = Lerp(m_currentRot, m_targetRot, smoothing * Time::Delta());
    Object().SetLocalRotation(m_currentRot);
}

void CharacterMovement::OnPostUpdate() {
    const IAimAssist* assist = ActiveAimAssist();
    if (!m_character->IsLocalActor() || IsSuspended() || !assist || !assist->DetectedAimTarget() ||
        assist->AssistVector().x == 0)
        return;
    Object().Rotate({0, assist->AssistVector().x, 0});
    // Adopts the assisted heading. Otherwise the next TurnBy would write the old m_currentRot back
    // and undo the assist.
    m_targetRot = m_currentRot = Object().LocalRotation();
}

bool CharacterMovement::IsAimingDownSight() const {
    return Input().aiming && m_character->WeaponManager().CurrentWeaponIsFirearm();
}

bool CharacterMovement::IsWeaponBusy() const {
    const IWeaponItem* weapon = m_character->WeaponManager().CurrentWeapon();
    const IWeaponRaycastItem* firearm = m_character->WeaponManager().CurrentWeaponFirearm();
    return weapon && (weapon->IsEquipingProcessing() || weapon->IsFiring() || (firearm && firearm->IsReloading()));
}

bool CharacterMovement::MaySprint() const {
    const IWeaponItem* weapon = m_character->WeaponManager().CurrentWeapon();
    const bool isFiring = Input().fire || (weapon && weapon->AutoFire() == AutoFireState::On);
    return Input().sprint && IsSprintDirection(MoveInput()) && !IsAimingDownSight() && !m_isCrouch && !IsWeaponBusy() &&
           (m_character->BuildingMode.Value() || !isFiring);
}

void CharacterMovement::UpdateSprint() {
    const bool maySprint = MaySprint();
    // One frame without leave to sprint starts the whole delay again. Clamping at zero lets the
    // test below compare for equality: with 0.05 s left, a frame of 0.1 s gives exactly 0 and the
    // sprint begins.
    m_sprintTimeoutDelta =
        maySprint ? std::max(m_sprintTimeoutDelta - Time::Delta(), 0.0f) : m_config->transitionJogToRunDuration;
    SetIsSprint(maySprint && m_sprintTimeoutDelta == 0);
}

// As a step of `Move` would take it, but for the sprint's delay, the firing, the aim pose and the easing of speed.
Vector3 CharacterMovement::CalculateNextPositionFromInputVector(Vector2 moveDirection) const {
    // The direction comes from the caller and not from MoveInput, so the block by an active
    // emotion is repeated here.
    if (m_character->EmotionManager().IsEmotionActive.Value())
        moveDirection = Vector2::Zero();
    const Vector2 direction = moveDirection.Normalized();
    const bool isMoving = direction.SqrLength() > 0;
    const bool maySprint = IsSprintDirection(moveDirection) && !IsAimingDownSight() && !m_isCrouch && !IsWeaponBusy();
    const float gait = maySprint ? m_config->sprintSpeed : m_isCrouch ? m_config->moveSpeed : m_config->runSpeed;
    const float speed = isMoving ? gait : 0;
    const float slopeFactor = isMoving && m_isOnSlope ? m_cc->Height() / 2 * m_config->slopeForce : 1;
    const Vector3 pace = Object().TransformDirection({direction.x * speed, 0, direction.y * speed});
    return Object().Position() + pace.WithY(m_verticalVelocity * slopeFactor) * Time::Delta();
}

float CharacterMovement::GaitSpeed() const {
    if (m_character->Aiming().CurrentAimPose() == AimPose::Targeted)
        return m_config->moveTargetedSpeed;
    if (m_isSprint)
        return m_config->sprintSpeed;
    return m_isCrouch ? m_config->moveSpeed : m_config->runSpeed;
}

void CharacterMovement::Move() {
    if (m_fixedPosition) {
        m_cc->SetEnabled(false);
        // Sets the position directly instead of sweeping towards it, and clears the request so
        // that it applies once. The ordinary step is left out for this frame.
        Object().SetPosition(*std::exchange(m_fixedPosition, std::nullopt));
        m_cc->SetEnabled(true);
        return;
    }
    // Keeps diagonals no faster than straight lines: (1, 1) becomes about (0.71, 0.71). A half
    // pushed stick also gives full length.
    const Vector2 direction = MoveInput().Normalized();
    const bool isMoving = direction.SqrLength() > 0;
    m_speed = EaseSpeed(m_speed, isMoving ? GaitSpeed() : 0, m_cc->Velocity(), m_config->speedChangeRate);

    // Presses a walking character onto the slope. With height 2 and a slopeForce of 5 the factor
    // is 5, and the resting velocity of -2 becomes -10.
    const float slopeFactor = isMoving && m_isOnSlope ? m_cc->Height() / 2 * m_config->slopeForce : 1;
    const Vector3 pace = Object().TransformDirection({direction.x * m_speed, 0, direction.y * m_speed});
    const CollisionFlags touched = m_cc->Move(pace.WithY(m_verticalVelocity * slopeFactor) * Time::Delta());
    // Without this, a character under a ceiling would hang there until gravity had used up the
    // rest of the jump.
    if (m_config->jumpCanceling && touched.above && m_verticalVelocity > 0) {
        m_verticalVelocity = 0;
        m_character->Animator().CancelJump();
    }
}

void CharacterMovement::SetGrounded(bool grounded) {
    // Repeated values end here, so listeners hear only changes. The remote call runs this same
    // method on the other copies, where the ownership check keeps it from being sent on.
    if (std::exchange(m_grounded, grounded) == grounded)
        return;
    OnChangeGroundStateEvent(grounded);
    if (View().IsMine())
        m_groundedCall.ToOthers(grounded);
}

void CharacterMovement::SetIsSprint(bool isSprint) {
    if (std::exchange(m_isSprint, isSprint) == isSprint)
        return;
    OnSprintStateChangedEvent(isSprint);
    if (View().IsMine())
        m_sprintCall.ToOthers(isSprint);
}

void CharacterMovement::SetIsCrouch(bool isCrouch) {
    if (std::exchange(m_isCrouch, isCrouch) != isCrouch && View().IsMine())
        m_crouchCall.ToOthers(isCrouch);
}

} // namespace game
