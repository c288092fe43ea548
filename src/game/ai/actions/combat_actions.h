#pragma once

#include "game/ai/perception/sight_sensor.h"
#include "game/ai/planner/action_base.h"
#include "game/ai/planner/evaluators.h"
#include "platform/navigation/nav_path.h"

namespace game {

class IGameMode;

/// A piece of behaviour that several actions run before their own work.
class ISubAction {
public:
    virtual ~ISubAction() = default;
    virtual void Setup(BotAI& botAI) = 0;
    /// Drops its state and stops what it started.
    virtual void Reset() = 0;
    /// One frame of work; true when it took the frame and the caller must skip its own work.
    virtual bool OnProcessing(float deltaTime) = 0;
};

/// Shoots or hits the building piece that the bot sees nearest, or the one under its feet, where the match lets the
/// bot damage it; next to a piece of its own side it walks off somewhere else instead.
class DestroyBuildingModuleSubAction final : public ISubAction {
public:
    static constexpr float k_pathCheckPeriod = 2.5f;
    static constexpr float k_ownMeshSearchRange = 100;
    static constexpr float k_otherPositionSearchRange = 20;

    void Setup(BotAI& botAI) override;
    void Reset() override;
    bool OnProcessing(float deltaTime) override;

private:
    bool ProcessModule(VisualDetectedEntity& module, bool melee, float deltaTime);
    void ProcessUnderfoot(bool melee, float deltaTime);
    bool TryGetPathToOtherPosition(Vector3& position);

    BotAI* m_botAI = nullptr;
    ICharacterHandler* m_character = nullptr;
    EvaluatorHasBuildingModuleForDestrUnderfoot m_underfoot;
    DetectedVisiblePart m_underfootPart;
    /// The seen object itself, not the sight sensor's record of it, which is recycled.
    Ref<VisualDetectableEntity> m_latestModule;
    double m_latestPathCheckTime = 0;
    NavPath m_path;
};

/// How a bot runs to a destination that it picks again and again: it sprints, first breaks a building piece that
/// stands in its way, and picks the destination anew once the period is up and it has no path left to follow.
class SprintToDestination {
public:
    explicit SprintToDestination(float period) : m_period(period) {}
    void Setup(BotAI& botAI);
    /// Sprints, and lets the sub-action have the frame; true when it took it.
    bool ClearsTheWay(float deltaTime);
    /// True when it is time to set the destination again, which starts the next period.
    bool DueToSetDestination(float deltaTime);
    void Reset();

private:
    BotAI* m_botAI = nullptr;
    DestroyBuildingModuleSubAction m_destroySubAction;
    float m_period;
    float m_timerSetDest = 0;
};

/// Demolishes the building piece the bot sees.
class DestroyBuildingModuleAction final : public ActionBase {
public:
    /// Both kinds of weapon demolish alike; the flag only tells the two entries of the tree apart.
    explicit DestroyBuildingModuleAction(bool melee) { (void)melee; }
    void Setup(BotAI& botAI, PropertyStorage& currentState) override;

protected:
    void ExecuteInternal(float deltaTime) override;
    void OnExitToActionInternal(IActionBase* next) override;

private:
    DestroyBuildingModuleSubAction m_subAction;
};

/// Fights the seen enemy: the combat look on it, the combat movement around it and the trigger when aimed.
class FireToEnemyAction final : public ActionBase {
public:
    FireToEnemyAction(bool meleeWeapon, bool meleeNearest);
    bool MeleeWeapon() const { return m_meleeWeapon; }
    bool MeleeNearest() const { return m_meleeNearest; }

protected:
    void ExecuteInternal(float deltaTime) override;
    void OnExitToActionInternal(IActionBase* next) override;

private:
    bool m_meleeWeapon;
    bool m_meleeNearest;
};

/// While a kit waits or runs: either off to the nearest cover, or dodging about the enemy without shooting.
class MoveWhileKitInUseAction final : public ActionBase {
public:
    static constexpr float c_timerDurSetDest = 0.5f;

    explicit MoveWhileKitInUseAction(bool moveToCover) : m_moveToCover(moveToCover) {}
    void Setup(BotAI& botAI, PropertyStorage& currentState) override;
    bool MoveToCover() const { return m_moveToCover; }

protected:
    void InitInternal() override;
    void ExecuteInternal(float deltaTime) override;
    void OnExitToActionInternal(IActionBase* next) override;

private:
    bool m_moveToCover;
    EvaluatorHasInsideSafeArea m_insideSafeArea;
    float m_timerSetDest = 0;
};

} // namespace game
