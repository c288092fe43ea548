#pragma once

#include "game/core/prelude.h"
#include "platform/navigation/nav_path.h"

namespace game {

class ICharacterHandler;
class ICharacterMovement;
class INavigationInterface;
struct InputSnapshot;

enum class CombatMovementPattern : uint8_t { StandStill = 0, StrafeLeftRight = 1, WanderAround = 2, MAX = 3 };
ENUM_NAMES(CombatMovementPattern, StandStill, StrafeLeftRight, WanderAround, MAX);

enum class CombatStrafeDirection : uint8_t { L = 0, R = 1, LB = 2, RB = 3, MAX = 4 };
ENUM_NAMES(CombatStrafeDirection, L, R, LB, RB, MAX);

/// Keeps a fighting bot on the move around its enemy, as a player would: closing in from afar, then standing, strafing
/// or wandering in turns, with a jump or a crouch now and then. A bot with a melee weapon runs right up to the enemy.
class CombatMovementManager {
public:
    static constexpr float c_timerDurSetDest = 0.5f;

    CombatMovementManager(ICharacterHandler& character, INavigationInterface& navigation);

    void SetCombatMode(const Transform* targetEnemyTransform, bool useRandJumps, bool useRandCrouch,
                       bool isMeleeWeapon);
    void OnTick(float deltaTime);
    void Deactivate();
    bool IsActive() const { return m_isActive; }

    void StartDelayedResetCrouch();
    void StopDelayedResetCrouch() { m_delayedResetCrouch = -1; }

    CombatMovementPattern Pattern() const { return m_pattern; }
    Vector3 LatestMeleeDestination() const { return m_latestMeleeDestination; }

private:
    void PerformMovement(float deltaTime);
    void MoveWithFirearm(float deltaTime);
    void MoveWithMelee(float deltaTime);
    void ChoosePattern(float sqrDistance);
    void SetPattern(CombatMovementPattern pattern);
    void StrafeStep(float deltaTime);
    void WanderStep(float sqrDistance, float deltaTime);
    void MoveTo(Vector3 destination, float stopDistance, bool waitSight, float deltaTime);
    void PerformCrouch();
    void PerformJump();
    void RunDelayedResetCrouch();
    void ResetCrouchState();
    void ScheduleJump();
    void ScheduleCrouch();

    NavPath m_path;
    Transform* m_root;
    InputSnapshot* m_snapshot;
    ICharacterMovement* m_movement;
    INavigationInterface* m_navigation;

    bool m_isMeleeWeapon = false;
    bool m_isCrouchTime = false;
    bool m_useRandJumps = false;
    bool m_useRandCrouch = false;
    float m_nextJumpTime = 0;
    float m_nextCrouchStart = 0;
    float m_nextCrouchStop = 0;
    float m_nextPatternSwitch = 0;
    Ref<const Transform> m_enemy;
    Vector3 m_latestMeleeDestination;
    float m_delayedResetCrouch = -1;
    CombatMovementPattern m_pattern = CombatMovementPattern::StandStill;
    float m_repathTimer = 0;
    bool m_isActive = false;
};

} // namespace game
