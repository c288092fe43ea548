#pragma once

#include "game/ai/api/ai_configs.h"
#include "game/ai/perception/sight_manager.h"
#include "game/ai/perception/sight_sensor.h"
#include "game/ai/planner/evaluators.h"
#include "game/data/api/item_enums.h"

namespace game {

class BotAI;
class ICharacterHandler;
struct InputSnapshot;

/// Decides in which frames a fighting bot pulls the trigger: bursts and pauses as a player fires, only at what is in
/// range and close enough to its aim, never while reloading, and with a semi-automatic held down long enough to fire.
class CombatFirearmManager {
public:
    CombatFirearmManager(BotAI& bot, const AiDifficultyPresset& difficultyPresset);

    void PerformCombatFirearm(const DetectedVisiblePart* targetToFire, float deltaTime, bool isMeleeWeapon);
    /// Starts the pauses and bursts afresh; with the flag, the next burst starts at once.
    void Reset(bool zeroNoFireTime);
    void CallFireAction();
    void EnableAimAssist(bool enable);

    float FireDuration() const { return m_fireDuration; }
    float NoFireDuration() const { return m_noFireDuration; }

private:
    bool IsTimeToFire(float deltaTime);
    void RestartFireTimers();
    bool HoldSemiAuto(bool fireAvailable);

    ICharacterHandler* m_character;
    InputSnapshot* m_snapshot;
    AiDifficultyPresset m_difficultyPresset;
    Evaluator_IH_CurrentFirearmWeaponLoading m_reloading;
    WeaponFireMode m_fireMode = WeaponFireMode::Auto;
    bool m_latestFireAvailable = false;
    /// Unscaled; 0 for never.
    float m_latestFireAvailableTime = 0;
    float m_fireDuration = 0;
    float m_noFireDuration = 0;
};

/// Chooses which visible part of the enemy a fighting bot aims at, and holds each for a while before it switches.
class CombatSightManager {
public:
    static constexpr float k_minDelay = 0.65f;
    static constexpr float k_maxDelay = 1.2f;

    explicit CombatSightManager(SightManager& sight) : m_sight(&sight) {}

    void SetCombatMode(VisualDetectedEntity* detectedEntity);
    void OnTick(float deltaTime);
    void Deactivate();

    bool IsActive() const { return m_isActive; }
    const DetectedVisiblePart* CurrentTarget() const { return m_currentTarget; }

private:
    SightManager* m_sight;
    Ref<VisualDetectedEntity> m_enemy;
    /// Unscaled.
    float m_nextSwitchTime = 0;
    bool m_isActive = false;
    /// Compared by identity: records keep their parts where they are.
    const DetectedVisiblePart* m_currentTarget = nullptr;
};

} // namespace game
