/*
 * Looks for an aim target under the crosshair on fixed updates, and turns it into a pull on the
 * view on normal updates. FindTarget also records the point that was hit, from which the angles
 * and the place on the capsule are worked out. OnUpdate first sets the strength of the pull, then
 * shapes the player's input, and then adds the two into the vector that AssistVector returns.
 * Losing or changing the target replaces the whole lock, so nothing gathered on one target carries
 * over to the next.
 */
#include "game/character/combat/aiming/aim_assist.h"

#include "game/character/combat/api/look_sensitivity.h"
#include "game/character/combat/holder.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/countdown_timer_network.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

constexpr float k_sniperRange = 2000;
// Room for the hits of one sight ray, the character's own colliders included.
constexpr std::size_t k_maxHits = 20;

// The part of a target's capsule within which input is shaped.
constexpr float k_heightShare = 0.75f;
constexpr float k_radiusShare = 0.8f;
constexpr float k_minOutwardInputShare = 0.15f;
/// From this far above or below the capsule's middle, the view drifts back.
constexpr float k_driftHeight = 1;
constexpr float k_driftSpeed = 15;

constexpr float k_sidewaysFollowRate = 6;
constexpr float k_catchUpGrowth = 3;
constexpr float k_verticalFollowRate = 15;

// A detector with no character is always available. One with a character needs it to be alive and
// open to damage from the seeker.
bool IsAvailableTo(const ICharacterHandler& seeker, const AimDetector& detector) {
    ICharacterHandler* marked = detector.CharacterHandler();
    return !marked || (!marked->Stats().IsDead() && MayDamage(seeker, *marked));
}

float HalfHeightOf(const CapsuleCollider& capsule) {
    return k_heightShare * capsule.Height();
}

// Gives 0 for straight ahead and positive degrees towards +x, so (1, 0, 1) gives 45.
float YawOf(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * k_radiansToDegrees;
}

} // namespace

const CharacterAimingConfig& AimAssist::Config() const {
    return m_character->Aiming().Config();
}

// Only a player's own assist is set in the settings; a bot's is switched for that bot.
bool AimAssist::IsWanted() const {
    const BotMode mode = m_character->BotMode();
    if (mode != BotMode::Off)
        return mode == BotMode::Dynamic && m_isEnabledForBot;
    const Settings& settings = PlayerSettings();
    return (m_character->InputManager().IsGamepadInUse() ? settings.ToggleGamepadAimAssist : settings.AimAssist)
        .Value();
}

// Most characters do not want it at all, so that is asked first, and the mode's timer last.
bool AimAssist::IsValidToProcessing() const {
    ICharacterHandler& character = *m_character;
    if (!IsWanted() || !character.IsLocalActor() || character.Stats().IsDead() ||
        !character.WeaponManager().ExistEquipedWeapon() || character.Skydiving().IsSkydiving() ||
        character.BuildingMode.Value())
        return false;
    // A missing mode or timer does not block the assist; a timer that exists must be on.
    const IGameMode* mode = RunningMode();
    const CountdownTimerNetwork* timer = mode ? mode->TryGetGameModeTimer() : nullptr;
    return !timer || timer->IsOn();
}

void AimAssist::OnFixedUpdate() {
    // A null target makes the next OnUpdate clear the lock.
    m_target = IsValidToProcessing() ? FindTarget() : nullptr;
}

AimDetector* AimAssist::FindTarget() {
    // A weapon with a sniper scope finds targets in the Targeted pose alone, and then reaches
    // k_sniperRange instead of the configured range.
    const bool hasScope = HoldsSniperScope(*m_character);
    if (hasScope && m_character->Aiming().CurrentAimPose() != AimPose::Targeted)
        return nullptr;

    const Physics& physics = Service<Physics>();
    const ICharacterCamera& camera = m_character->CharacterCamera();
    const Transform& eye = camera.CompCameraTransform();
    // The ray starts ahead of the camera by the corrected distance. Hit distances, and so the
    // minimum range, count from that point.
    const Ray sight{eye.Position() + eye.Forward() * camera.CorrectedForwardDistance(), eye.Forward()};
    std::array<RaycastHit, k_maxHits> buffer;
    const auto hits = physics.RaycastAll(sight, hasScope ? k_sniperRange : Config().aimAssistMaxRange, buffer,
                                         Config().aimAssistLayers);
    // Parts of the character itself are skipped. The nearest hit left must be the detector, so
    // anything else on these layers in front of it hides the target.
    const RaycastHit* hit =
        NearestHit(hits, [&](const RaycastHit& one) { return !one.collider->Object().IsWithin(m_character->Root()); });
    if (!hit || hit->distance <= Config().aimAssistMinRange ||
        hit->collider->Object().Tag() != AimDetector::k_AimDetectorTag)
        return nullptr;
    auto* detector = hit->collider->Object().Find<AimDetector>();
    if (!detector || !IsAvailableTo(*m_character, *detector))
        return nullptr;

    // The capsule is wider than the body, and may stick out of the cover that hides it.
    m_hitPoint = hit->point;
    const float bodyRadius = m_character->Root().Object().Require<CharacterController>().Radius();
    // This is how far the hit point is moved inwards, against the surface normal, before the check
    // for cover. With a capsule radius of 0.5, a scale of 2 and a body radius of 0.4, it moves 1.0
    // - 0.4 = 0.6.
    const float inset = detector->CapsuleCollider().Radius() * detector->Object().LocalScale().x - bodyRadius;
    return physics.Linecast(hit->point - hit->normal * inset, sight.origin, Config().aimAssistObstaclesLayers)
               ? nullptr
               : detector;
}

void AimAssist::OnUpdate() {
    // The first update on a new target just stores it; its age starts to count on the next one.
    // Validity is asked again because it may have changed since the last fixed update.
    if (!m_target || m_target != m_lock.target || !IsValidToProcessing()) {
        m_lock = {.target = m_target};
        return;
    }
    const CharacterAimingConfig& config = Config();
    m_lock.age += Time::Delta();
    // Until the delay has passed, nothing is pulled and no input is gathered.
    const float pullTime = m_lock.age - config.aimAssistDelayTargeting;
    if (pullTime <= 0)
        return;

    // Strength grows steadily up to its limit. With a speed of 2 and a limit of 0.5, a pull time
    // of 0.1 s gives 0.2, so pullFactor is 0.4; both are full from 0.25 s on.
    const float strength = std::min(pullTime * config.aimAssistStaticDirectionInfluenceEnableSpeed,
                                    config.aimAssistStaticDirectionInfluence);
    m_lock.pullFactor = InverseLerp(0, config.aimAssistStaticDirectionInfluence, strength);
    const bool isScoped = IsLookingThroughScope(*m_character);
    // This needs the pullFactor set above, and FollowInput needs the smoothed input that it leaves
    // behind.
    AccumulateInput();
    FollowInput(isScoped ? Vector2{config.aimAssistUserInputInfluenceXSniperMultiplier,
                                   config.aimAssistUserInputInfluenceYSniperMultiplier}
                         : Vector2::One());

    // Sideways it pulls to the target; vertically it keeps the offset that there was when the pull began.
    Vector2 angles = AnglesToTarget();
    // The pitch is stored once per lock. If it was 3 degrees then and is 5 now, the vertical pull
    // works on 2.
    m_lock.initialPitch = m_lock.initialPitch.value_or(angles.y);
    angles.y -= *m_lock.initialPitch;
    // Strength and the sniper multiplier apply to the angles alone; the input part already carries
    // its own factors.
    m_lock.assist = angles * strength * (isScoped ? config.aimAssistStaticDirectionInfluenceSniperMultiplier : 1) +
                    m_lock.inputPart;
}

Vector2 AimAssist::AnglesToTarget() const {
    // The higher the hit, the more the point moves sideways from the target point to the head,
    // while its height stays that of the target point. With the target point at height 1, the head
    // at 1.8 and the hit at 1.4, it lies halfway between them in x and z.
    Vector3 point = m_target->TargetPoint().Position();
    if (const Transform* head = m_target->Head())
        point = Lerp(point, head->Position(), InverseLerp(point.y, head->Position().y, m_hitPoint.y)).WithY(point.y);
    const Transform& view = m_character->CharacterCamera().CamRoot();
    // The angles are taken from a pivot moved along the view by its local z offset, not from the
    // view's own position.
    const Vector3 pivot = view.Position() - view.Forward() * view.LocalPosition().z;
    const Vector3 direction = view.InverseTransformDirection(point - pivot);
    return {YawOf(direction), std::atan2(direction.y, direction.z) * k_radiansToDegrees};
}

// Measured along the capsule's own up axis from its middle: positive above, negative below, and
// clamped at both ends.
float AimAssist::HeightOnCapsule() const {
    const CapsuleCollider& capsule = m_target->CapsuleCollider();
    const Vector3 middle = capsule.Object().TransformPoint(capsule.Center());
    return Clamp(Dot(m_hitPoint - middle, capsule.Object().Up()), -HalfHeightOf(capsule), HalfHeightOf(capsule));
}

/// 0 with the crosshair on the capsule's axis, and 1 on its edge at that height.
float AimAssist::EdgeRatio(float height) const {
    const CapsuleCollider& capsule = m_target->CapsuleCollider();
    const Transform& body = capsule.Object();
    const float radius = k_radiusShare * capsule.Radius() * std::max(body.WorldScale().x, body.WorldScale().z);
    // How far the height reaches into the rounded end, where the capsule narrows. With a radius of
    // 0.4 and a half height of 1.5 the end starts at 1.1, so a height of 1.3 is 0.2 into it, and
    // the half width there is the root of 0.16 - 0.04, about 0.35.
    const float intoCap = Clamp(std::abs(height) - std::max(HalfHeightOf(capsule) - radius, 0.0f), 0, radius);

    const Transform& view = m_character->CharacterCamera().CamRoot();
    const Vector3 axis = view.InverseTransformPoint(body.TransformPoint(capsule.Center()) + body.Up() * height);
    const float halfWidth = YawOf({std::sqrt(Square(radius) - Square(intoCap)), 0, axis.z});
    const float offAxis = std::abs(DeltaAngle(YawOf(axis), YawOf(view.InverseTransformPoint(m_hitPoint))));
    // At the very tip the half width is 0, so the comparison fails and 1 is returned without a
    // division by zero.
    return offAxis < halfWidth ? offAxis / halfWidth : 1;
}

void AimAssist::AccumulateInput() {
    const CharacterAimingConfig& config = Config();
    const CharacterCameraConfig& camera = m_character->CharacterCamera().Config();
    const ICharacterMovement& movement = m_character->Movement();
    // The axis letters cross over because looking sideways turns the view about Y, and looking up
    // or down turns it about X.
    Vector2 look = Scale(m_character->InputManager().Input().look, {movement.RotationSpeedY(), camera.rotationSpeedX}) *
                   LookSensitivity(*m_character);

    const float height = HeightOnCapsule();
    // Falls from 1 at the middle to 0 at the upper or lower limit.
    const float room = 1 - InverseLerp(0, HalfHeightOf(m_target->CapsuleCollider()), std::abs(height));
    // Input that leads further from the middle is weakened by the room left, and input back
    // towards it counts in full. With a limit of 1.5, a height of 1.2 leaves 0.2 of outward input;
    // at 1.4 the room is about 0.07, so the minimum of 0.15 applies.
    const float verticalShare = look.y * Sign(height) > 0 ? std::max(room, k_minOutwardInputShare) : 1;
    // The drift comes after the share is chosen, so that the player's own input decides what
    // counts as outward. It also makes the vertical axis run below when the player gives no input.
    if (std::abs(height) >= k_driftHeight)
        look.y -= Sign(height) * k_driftSpeed * Time::UnscaledDelta();

    const Vector2 share{config.aimAssistAntiUserInputOnCapsuleEdgeCurve.Evaluate(EdgeRatio(height)), verticalShare};
    const Vector2 smoothing{movement.RotationSmoothingY(), camera.rotationSmoothingX};
    const Vector2 fullInfluence{config.aimAssistUserInputXInfluence, config.aimAssistUserInputYInfluence};
    for (const int axis : {0, 1}) {
        // An axis without input keeps what it has gathered; the fade after the loop then reduces
        // the sideways part.
        if (look[axis] == 0)
            continue;
        // Uses the influence left by the previous update, which is set back to full only after
        // this step.
        m_lock.rawInput[axis] += share[axis] * look[axis] * m_lock.inputInfluence[axis] * m_lock.pullFactor;
        m_lock.smoothedInput[axis] =
            Lerp(m_lock.smoothedInput[axis], m_lock.rawInput[axis], smoothing[axis] * Time::Delta());
        m_lock.inputInfluence[axis] = fullInfluence[axis];
    }

    // Only sideways input fades.
    m_lock.inputInfluence.x =
        Clamp01(m_lock.inputInfluence.x - config.aimAssistUserInputInfluenceXDisableSpeed * Time::Delta());
    // With a full influence of 1, a speed of 2 and steps of 0.1 s, the influence goes 0.8, 0.6,
    // 0.4 once input stops, and the gathered input is multiplied by these in turn. It reaches zero
    // within five steps.
    const float kept = InverseLerp(0, fullInfluence.x, m_lock.inputInfluence.x);
    m_lock.rawInput.x *= kept;
    m_lock.smoothedInput.x *= kept;
}

// Moves the applied input towards the smoothed one. Sideways, a growing shift is followed at a
// fixed rate, while a shrinking one starts slowly and speeds up.
void AimAssist::FollowInput(Vector2 multipliers) {
    const Vector2 goal = Scale(m_lock.smoothedInput, multipliers);
    const float delta = Time::UnscaledDelta();
    const bool isGrowing = std::abs(m_lock.inputPart.x) < std::abs(goal.x);
    // This is used directly as the blend factor, without another multiplication by the frame time.
    // With frames of 0.02 s it runs 0.06, 0.12, 0.18, and growth of the input sets it back to 0.
    m_lock.catchUpRate = isGrowing ? 0 : m_lock.catchUpRate + k_catchUpGrowth * delta;
    m_lock.inputPart = {Lerp(m_lock.inputPart.x, goal.x, isGrowing ? k_sidewaysFollowRate * delta : m_lock.catchUpRate),
                        Lerp(m_lock.inputPart.y, goal.y, k_verticalFollowRate * delta)};
}

} // namespace game
