/*
 * Steers a fighting bot by giving destinations to the navigation and writing sprint, crouch and
 * jump into the bot's input snapshot. SetCombatMode names the enemy and arms the timers, OnTick
 * then moves, crouches and jumps, and Deactivate ends the fight but leaves a countdown that
 * releases the crouch later. OnTick therefore has to keep running after Deactivate. The timers use
 * unscaled time, except for the repath timer, which counts down by the deltaTime passed in.
 */
#include "game/ai/combat/combat_movement_manager.h"

#include "game/ai/navigation/ai_navigation.h"
#include "game/ai/navigation/nav_mesh_utils.h"
#include "game/ai/navigation/navigation_helper.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/api/character_movement.h"
#include "game/core/extensions/extension_math.h"
#include "game/world/zone/blue_zone_area.h"

namespace game {
namespace {

// Squared metres, to be compared with SqrDistance without a root: 400 is 20 m and 16 is 4 m. The
// approach distance of 15 m is a plain length and lies inside the far limit, so a bot that has
// closed in goes over to the patterns.
constexpr float k_farSqrDistance = 400;
constexpr float k_nearSqrDistance = 16;
constexpr float k_approachDistance = 15;
constexpr float k_approachSearch = 8;
constexpr float k_ringMin = 5;
constexpr float k_ringMax = 14;
constexpr float k_crouchReleaseDelay = 7;

float Now() {
    return Time::UnscaledNow();
}

// The height is dropped after normalizing, so the result is shorter than 1 on a slope. From (0, 0,
// 0) to (3, 4, 0) it gives (0.6, 0, 0), and a 15 m approach distance then leaves 9 m on the
// ground. Callers subtract it from the enemy's position, which keeps the enemy's height.
Vector3 FlatDirection(Vector3 from, Vector3 to) {
    const Vector3 direction = (to - from).Normalized();
    return {direction.x, 0, direction.z};
}

} // namespace

CombatMovementManager::CombatMovementManager(ICharacterHandler& character, INavigationInterface& navigation)
    : m_root(&character.Root()),
      m_snapshot(&character.InputManager().BotSnapshot()),
      m_movement(&character.Movement()),
      m_navigation(&navigation) {}

void CombatMovementManager::SetCombatMode(const Transform* targetEnemyTransform, bool useRandJumps, bool useRandCrouch,
                                          bool isMeleeWeapon) {
    // Melee gives up any crouch at once, since OnTick runs no crouch logic for it. A firearm only
    // cancels the countdown left by an earlier Deactivate, which would otherwise break into the
    // new fight's crouch timing.
    if (isMeleeWeapon)
        ResetCrouchState();
    else
        StopDelayedResetCrouch();
    // Repeated calls for the same enemy must not stop the path or push the jump and crouch times
    // further away, so the two random flags are also taken over only when the enemy changes.
    // Deactivate clears the enemy, so the next fight counts as a change even against the same one.
    if (targetEnemyTransform != m_enemy.Get()) {
        m_navigation->StopMoving();
        m_useRandJumps = useRandJumps;
        m_useRandCrouch = useRandCrouch;
        // Both schedulers test the flags set just above and do nothing when theirs is off.
        ScheduleJump();
        if (!isMeleeWeapon)
            ScheduleCrouch();
    }
    m_isActive = true;
    m_enemy = targetEnemyTransform;
    m_isMeleeWeapon = isMeleeWeapon;
    m_snapshot->sprint = true;
}

void CombatMovementManager::OnTick(float deltaTime) {
    // Comes before the active check because Deactivate starts this countdown and switches the
    // manager off in the same call.
    RunDelayedResetCrouch();
    if (!m_isActive)
        return;
    PerformMovement(deltaTime);
    if (!m_isMeleeWeapon)
        PerformCrouch();
    if (!(m_isCrouchTime && m_isMeleeWeapon))
        PerformJump();
}

void CombatMovementManager::Deactivate() {
    // Zero lies in the past, so the next firearm fight draws a new pattern at its first decision
    // within 20 m.
    m_nextPatternSwitch = 0;
    m_nextJumpTime = 0;
    m_isActive = false;
    m_enemy = nullptr;
    m_snapshot->sprint = false;
    StartDelayedResetCrouch();
}

void CombatMovementManager::StartDelayedResetCrouch() {
    m_delayedResetCrouch = k_crouchReleaseDelay;
}

void CombatMovementManager::PerformMovement(float deltaTime) {
    if (!m_enemy)
        return;
    if (m_isMeleeWeapon)
        MoveWithMelee(deltaTime);
    else
        MoveWithFirearm(deltaTime);
}

void CombatMovementManager::MoveWithFirearm(float deltaTime) {
    // A path under way is walked to its end first.
    if (m_navigation->IsFollowingPath())
        return;
    // The timer runs only while no path is followed, so standing bots decide about every half
    // second, and whatever is left of it is waited out after a path ends.
    m_repathTimer -= deltaTime;
    if (m_repathTimer > 0)
        return;
    m_repathTimer = c_timerDurSetDest;
    const Vector3 position = m_root->Position();
    const Vector3 enemy = m_enemy->Position();
    const float sqrDistance = SqrDistance(position, enemy);
    // From 20 m on the bot only closes in, and the pattern and its expiry stay untouched.
    if (sqrDistance >= k_farSqrDistance) {
        const Vector3 goal = enemy - FlatDirection(position, enemy) * k_approachDistance;
        MoveTo(m_navigation->FindNearestNavigableLocation(goal, k_approachSearch), 1, true, deltaTime);
        return;
    }
    if (Now() > m_nextPatternSwitch)
        ChoosePattern(sqrDistance);
    // StandStill falls to the default branch: no destination is set, and the bot stays put until
    // the pattern expires.
    switch (m_pattern) {
    case CombatMovementPattern::WanderAround: WanderStep(sqrDistance, deltaTime); break;
    case CombatMovementPattern::StrafeLeftRight: StrafeStep(deltaTime); break;
    default: break;
    }
}

void CombatMovementManager::MoveWithMelee(float deltaTime) {
    constexpr float k_tooCloseSqr = 0.09f;
    constexpr float k_outOfReachSqr = 3.61f;
    constexpr float k_enemyMovedSqr = 25;
    constexpr float k_standOff = 0.6f;
    const Vector3 position = m_root->Position();
    const Vector3 enemy = m_enemy->Position();
    if (!BlueZoneArea::PointIsInside(enemy)) {
        MoveTo(NavigationHelper::GetRandomPointOfInterest(position), 0.1f, false, deltaTime);
        return;
    }
    const float sqrDistance = SqrDistance(position, enemy);
    // A new path is needed in three cases: the bot is within 0.3 m of the enemy, it is 1.9 m or
    // more away with no path under way, or the enemy is 5 m or more from the last destination.
    // Otherwise the current path is kept, so a chase does not repath for each small step of the
    // enemy.
    const bool repath = sqrDistance <= k_tooCloseSqr ||
                        (sqrDistance >= k_outOfReachSqr && !m_navigation->IsFollowingPath()) ||
                        SqrDistance(enemy, m_latestMeleeDestination) >= k_enemyMovedSqr;
    if (!repath)
        return;
    m_latestMeleeDestination = enemy - FlatDirection(position, enemy) * k_standOff;
    MoveTo(m_latestMeleeDestination, 0.1f, false, deltaTime);
}

// A draw of 0 stands still at any distance. Otherwise strafing is kept for the band between 4 m
// and 20 m: a draw of 1 gives WanderAround at 3 m (9 squared) but StrafeLeftRight at 10 m (100
// squared).
void CombatMovementManager::ChoosePattern(float sqrDistance) {
    const int drawn = Rng().Range(0, static_cast<int>(CombatMovementPattern::MAX));
    if (drawn == 0)
        SetPattern(CombatMovementPattern::StandStill);
    else if (sqrDistance <= k_nearSqrDistance || sqrDistance >= k_farSqrDistance)
        SetPattern(CombatMovementPattern::WanderAround);
    else
        SetPattern(static_cast<CombatMovementPattern>(drawn));
}

// The expiry is looked at only between paths and when the repath timer has run out, so a pattern
// can last longer than the time drawn here.
void CombatMovementManager::SetPattern(CombatMovementPattern pattern) {
    m_pattern = pattern;
    switch (pattern) {
    case CombatMovementPattern::StandStill: m_nextPatternSwitch = Now() + Rng().Range(0.5f, 2.0f); break;
    case CombatMovementPattern::StrafeLeftRight: m_nextPatternSwitch = Now() + Rng().Range(2.0f, 4.5f); break;
    default: m_nextPatternSwitch = Now() + Rng().Range(4.0f, 6.0f); break;
    }
}

void CombatMovementManager::StrafeStep(float deltaTime) {
    const auto direction =
        static_cast<CombatStrafeDirection>(Rng().Range(0, static_cast<int>(CombatStrafeDirection::MAX)));
    // Gives 3.125 to 6.25 m. The diagonal cases add two such offsets at right angles, so they
    // shift the point by up to about 8.8 m.
    const float length = Rng().Range(1.25f, 2.5f) * 2.5f;
    const Vector3 right = m_root->Right() * length;
    const Vector3 back = -m_root->Forward() * length;
    // The ring lies around the enemy, but the shift follows the bot's own right and back.
    Vector3 point = PositionRandom::GetRandomRingPoint(m_enemy->Position(), k_ringMin, k_ringMax);
    switch (direction) {
    case CombatStrafeDirection::L: point = point - right; break;
    case CombatStrafeDirection::R: point = point + right; break;
    case CombatStrafeDirection::LB: point = point - right + back; break;
    default: point = point + right + back; break;
    }
    if (!BlueZoneArea::PointIsInside(point))
        point = NavigationHelper::GetRandomPointOfInterest(m_root->Position());
    MoveTo(point, 0.3f, false, deltaTime);
}

void CombatMovementManager::WanderStep(float sqrDistance, float deltaTime) {
    const Vector3 position = m_root->Position();
    const Vector3 enemy = m_enemy->Position();
    if (!BlueZoneArea::PointIsInside(enemy)) {
        MoveTo(NavigationHelper::GetRandomPointOfInterest(position), 0.1f, false, deltaTime);
        return;
    }
    // Puts the ring's centre at the bot's height, so an enemy on a higher or lower level does not
    // move it up or down.
    const Vector3 enemyAtBotHeight{enemy.x, position.y, enemy.z};
    Vector3 point;
    // Within 4 m the ring is around the enemy; farther out, up to 20 m, it is around the bot
    // itself, which roams where it is.
    if (sqrDistance <= k_nearSqrDistance)
        point = PositionRandom::GetRandomRingPoint(enemyAtBotHeight, k_ringMin, k_ringMax);
    else if (sqrDistance < k_farSqrDistance)
        point = PositionRandom::GetRandomRingPoint(position, k_ringMin, k_ringMax);
    else if (NavMeshUtils::CheckReachableTarget(position, enemy, m_path, false, 0))
        point = PositionRandom::GetRandomRingPoint(position, k_ringMin, k_ringMax);
    else
        point = PositionRandom::GetRandomRingPoint(enemyAtBotHeight, k_ringMin, k_ringMax);
    NavMeshUtils::TryGetNearestPoint(point, point, 50);
    MoveTo(point, 0.7f, false, deltaTime);
}

void CombatMovementManager::MoveTo(Vector3 destination, float stopDistance, bool waitSight, float deltaTime) {
    m_navigation->SetMoveLocation(destination, stopDistance, waitSight);
    // The navigation has ticked already this frame; without another tick the new path would wait a frame.
    m_navigation->OnTick(deltaTime);
}

void CombatMovementManager::PerformCrouch() {
    if (!m_useRandCrouch || !m_movement->IsGrounded())
        return;
    const float now = Now();
    // Once the window has passed, the reset draws the next one before the test below. At time 100
    // the new start is between 110 and 120 and the stop 7 to 12 seconds after it, so the test
    // gives false and the bot stands up.
    if (now > m_nextCrouchStop)
        ResetCrouchState();
    m_isCrouchTime = now > m_nextCrouchStart && now < m_nextCrouchStop;
    m_snapshot->crouch = m_isCrouchTime;
}

void CombatMovementManager::PerformJump() {
    if (!m_useRandJumps || !m_movement->IsGrounded() || Now() < m_nextJumpTime)
        return;
    m_snapshot->jump = true;
    ScheduleJump();
}

void CombatMovementManager::RunDelayedResetCrouch() {
    if (m_delayedResetCrouch < 0)
        return;
    // A negative value means that no countdown runs, so the clamp to zero is essential: with 0.01
    // s left and a 0.016 s frame, the bare difference of -0.006 would read as idle and the crouch
    // would never be released. Setting -1 afterwards makes the release happen once.
    m_delayedResetCrouch = std::max(0.0f, m_delayedResetCrouch - Time::UnscaledDelta());
    if (m_delayedResetCrouch == 0) {
        m_delayedResetCrouch = -1;
        ResetCrouchState();
    }
}

void CombatMovementManager::ResetCrouchState() {
    m_isCrouchTime = false;
    m_snapshot->crouch = false;
    ScheduleCrouch();
}

void CombatMovementManager::ScheduleJump() {
    if (m_useRandJumps)
        m_nextJumpTime = Now() + Rng().Range(1.5f, 8.0f);
}

void CombatMovementManager::ScheduleCrouch() {
    if (!m_useRandCrouch)
        return;
    m_nextCrouchStart = Now() + Rng().Range(10.0f, 20.0f);
    m_nextCrouchStop = m_nextCrouchStart + Rng().Range(7.0f, 12.0f);
}

} // namespace game
