/*
 * Works out, once a tick, the look input that turns a bot's camera toward its path, a fixed point
 * or a moving transform. The `Set...Mode` methods pick the target and restart the timers, and may
 * be called repeatedly with the same target without disturbing a turn under way. `OnTick` waits
 * out the return to the path mode, then scales the angles from `CalculateDeltaAngles` by an
 * influence that grows from the start of the mode. The result is left in two input fields.
 */
#include "game/ai/perception/sight_manager.h"

#include <numbers>

#include "game/ai/api/ai_navigation.h"
#include "game/ai/perception/eye_pose.h"
#include "game/character/combat/api/character_camera.h"
#include "game/character/core/api/character_handler.h"

namespace game {
namespace {

// Shorter vectors count as having no direction, which keeps the divisions below away from zero.
constexpr float k_minLength = 1e-5f;
/// Below this dot product, about 45 degrees off, the bot turns before it raises or lowers its aim much.
constexpr float k_facingForFullPitch = 0.707f;
// About 26 degrees off for a level target.
constexpr float k_facingAligned = 0.9f;
// Pitch limits in radians, about 2.9 degrees here and 11.5 for the free one.
constexpr float k_pitchWhileTurning = 0.05f;
constexpr float k_pitchWhileTurningFree = 0.2f;
constexpr float k_lookAheadBeyondCorner = 10;
constexpr float k_farAhead = 10000;
/// The look input is scaled as a player's would be at this many frames a second.
constexpr float k_inputFrameRate = 120;
// Credit given to the switch timer in advance, so a forced return waits only for the rest of the
// delay.
constexpr float k_forcedReturnWait = 0.8f;
// Starts the influence at 0.75 instead of 0, as it is twice the timer.
constexpr float k_forcedFadeIn = 0.375f;
/// The turn toward a target speeds up as it nears, up to three times at 15 degrees of arc tangent, some 3.73 m. Nearer
/// than this, where the arc tangent is past 15.9 degrees, the speed is at its cap whatever the rounding.
constexpr float k_fullCompensationDistance = 3.5f;

Vector3 NormalizedOrZero(Vector3 v) {
    const float length = v.Length();
    return length < k_minLength ? Vector3() : v / length;
}

/// The angle in radians of `across` over `along`, from the normalised projection on their plane.
float PlaneAngle(float across, float along) {
    const float length = Vector2{across, along}.Length();
    if (length < k_minLength)
        return 0;
    return std::atan2(across / length, along / length);
}

} // namespace

SightManager::SightManager(ICharacterHandler& character, const IAINavigation* navigation,
                           const AiDifficultyPresset& difficultyPresset)
    : m_difficultyPresset(difficultyPresset),
      m_nav(navigation),
      m_characterCamera(&character.CharacterCamera()),
      m_eyeAnchor(&m_characterCamera->CompCameraTransform()),
      m_eyeRoot(&m_characterCamera->CamRoot()),
      m_actorRoot(&character.Root()) {}

void SightManager::SetDefaultMode(bool forceTransition) {
    // Repeated calls must not restart the wait, or a caller that asks on each frame would never
    // see it end.
    if (m_currentMode == Mode::Defaul_LookToPath)
        return;
    m_targetTransform = nullptr;
    m_timerInterToNewPos = 0;
    m_combatMode = false;
    m_disableWaitingAxisX = false;
    m_timerSwitchToDefaultMode = forceTransition ? k_forcedReturnWait : 0;
    m_currentMode = Mode::Defaul_LookToPath;
}

void SightManager::SetPosMode(Vector3 point) {
    // Only entering the mode restarts the fade; later calls just move the point, so a point that
    // shifts on every frame is followed at growing influence.
    if (m_currentMode != Mode::LookToTargetPos) {
        m_targetTransform = nullptr;
        m_combatMode = false;
        m_timerSwitchToDefaultMode = 0;
        m_timerInterToNewPos = 0;
        m_disableWaitingAxisX = false;
        m_currentMode = Mode::LookToTargetPos;
    }
    m_targetPos = point;
}

void SightManager::SetTransformMode(Transform& target, bool forceTransition, bool combatMode,
                                    bool disableWaitingAxisX) {
    // A call that differs only in `forceTransition` or `disableWaitingAxisX` counts as the same
    // request and changes nothing. A new target or combat flag starts the fade again.
    if (m_currentMode == Mode::LookToTargetTransform && m_targetTransform.Get() == &target &&
        m_combatMode == combatMode)
        return;
    m_targetTransform = &target;
    m_timerSwitchToDefaultMode = 0;
    m_combatMode = combatMode;
    m_timerInterToNewPos = forceTransition ? k_forcedFadeIn : 0;
    m_disableWaitingAxisX = disableWaitingAxisX;
    m_currentMode = Mode::LookToTargetTransform;
}

bool SightManager::SwitchingCompletedToDefaultMode(float deltaTime) {
    if (m_timerSwitchToDefaultMode < k_delayDurSwitchToDefaultMode)
        m_timerSwitchToDefaultMode += deltaTime;
    return m_timerSwitchToDefaultMode >= k_delayDurSwitchToDefaultMode;
}

// Turning eases in: 0.1 seconds into a mode the factor is 0.2, and the cap on the timer bounds it
// at twice `k_durInterToNewPos`.
float SightManager::IncrementAndGetInfluenceFactor(float deltaTime) {
    if (m_timerInterToNewPos < k_durInterToNewPos)
        m_timerInterToNewPos = std::min(m_timerInterToNewPos + deltaTime, k_durInterToNewPos);
    return m_timerInterToNewPos * 2;
}

Vector3 SightManager::GetCurrentTargetPos() {
    if (m_currentMode == Mode::Defaul_LookToPath)
        return GetLookToPathPos();
    // The position is stored on each read, so if the transform goes away the bot keeps looking at
    // its last known place.
    if (const Transform* target = m_targetTransform.Get())
        m_targetPos = target->Position();
    return m_targetPos;
}

// The next corner is brought to the root's height so that slopes do not tilt the view. From a root
// at the origin, a corner at (0, 2, 6) gives (0, 0, 16) plus the offset. Without a path or
// navigation the bot looks straight ahead, so far off that the eye's own height hardly matters.
Vector3 SightManager::GetLookToPathPos() const {
    const Vector3 root = m_actorRoot->Position();
    if (m_nav && m_nav->IsFollowingPath()) {
        Vector3 next = m_nav->NextPosition();
        next.y = root.y;
        const Vector3 direction = NormalizedOrZero(next - root);
        return next + direction * k_lookAheadBeyondCorner + k_vOffset;
    }
    return root + m_actorRoot->Forward() * k_farAhead;
}

float SightManager::CompensationDeltaForMovementTarget(Vector3 eyePoint, Vector3 targetPoint, float rotation) {
    return CompensationFactor(eyePoint, targetPoint) * rotation;
}

float SightManager::CompensationFactor(Vector3 eyePoint, Vector3 targetPoint) {
    const float distance = Distance(eyePoint, targetPoint);
    if (distance <= k_fullCompensationDistance)
        return 3;
    const float degrees = std::abs(std::atan2(1.0f, distance)) * 180 / std::numbers::pi_v<float>;
    return 1 + 2 * std::min(1.0f, degrees / 15);
}

Vector2 SightManager::CalculateDeltaAngles(float deltaTime) {
    const Vector3 target = GetCurrentTargetPos();
    // The eye is the camera, placed in the step before and moved again with the character after this, before anything
    // else reads it in most frames.
    const EyePose eye = ReadEye(*m_eyeAnchor, *m_eyeRoot);
    const Vector3 eyeForward = eye.Forward();
    const Vector3 pivot = eye.position + eyeForward * m_characterCamera->CorrectedForwardDistance();
    const Vector3 toTarget = NormalizedOrZero(target - pivot);
    const Vector3 local = eye.InverseTransformDirection(toTarget);

    // Angles are in the eye's own space, zero when dead ahead: a local direction of (0.6, 0, 0.8)
    // is a yaw of about 0.64 radians.
    const float yaw = PlaneAngle(local.x, local.z);
    float pitch = PlaneAngle(local.y, local.z);

    const Vector3 forward = NormalizedOrZero({eyeForward.x, 0, eyeForward.z});
    // `toTarget` keeps its height, so steepness lowers this too: a target dead ahead but 30
    // degrees up gives 0.87.
    const float facing = toTarget.x * forward.x + toTarget.z * forward.z;
    // Behind the bot the pitch angle turns over: a local y of 0.1 with z of -0.99 comes out near
    // 3.04 radians, and unclamped it would throw the aim up.
    if (facing < k_facingForFullPitch) {
        const float limit = m_disableWaitingAxisX ? k_pitchWhileTurningFree : k_pitchWhileTurning;
        pitch = Clamp(pitch, -limit, limit);
    }
    m_lookIsAlignedToTarget = facing >= k_facingAligned;

    float x = 0;
    float y = 0;
    if (m_currentMode == Mode::LookToTargetTransform) {
        const float speed = (m_combatMode ? m_difficultyPresset.CombatSightSpeedMultiplier
                                          : m_difficultyPresset.NormalSightSpeedMultiplier) *
                            std::numbers::pi_v<float>;
        // Both axes slow alike with the target's distance.
        const float factor = CompensationFactor(pivot, target);
        x = factor * (yaw * speed);
        y = factor * (pitch * speed);
    } else {
        const float speed = m_difficultyPresset.NormalSightSpeedMultiplier * std::numbers::pi_v<float>;
        // Unlike the transform mode, the speed is capped here: a yaw of 0.5 at a multiplier of 1
        // gives 1.57 and is cut to 1.
        x = Clamp(yaw * speed, -1.0f, 1.0f);
        y = Clamp(pitch * speed, -1.0f, 1.0f);
    }
    // Longer frames get more input, 1 at 120 frames a second and 2 at 60, which keeps the turn per
    // second the same.
    return Vector2{x, y} * (deltaTime * k_inputFrameRate);
}

void SightManager::OnTick(float deltaTime) {
    // While waiting, the input is zeroed so that the last mode's turn does not linger. The
    // influence timer and the alignment flag stay as they were, so the fade begins after the wait.
    if (m_currentMode == Mode::Defaul_LookToPath && !SwitchingCompletedToDefaultMode(deltaTime)) {
        m_calculatedInputRotationX = 0;
        m_calculatedInputRotationY = 0;
        return;
    }
    const float influence = IncrementAndGetInfluenceFactor(deltaTime);
    const Vector2 delta = CalculateDeltaAngles(deltaTime);
    m_calculatedInputRotationX = influence * delta.x;
    m_calculatedInputRotationY = influence * delta.y;
}

} // namespace game
