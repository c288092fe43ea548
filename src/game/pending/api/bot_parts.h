#pragma once

#include "game/ai/api/ai_navigation.h"
#include "game/core/prelude.h"

// Stand-ins for the bots' navigation and combat, until those are built. Each does nothing and reports nothing, so a bot
// that uses them goes nowhere and never fights.
namespace game {

class BotAI;
class ICharacterHandler;
class LootBox;

/// How the rest of the bot walks it about the map.
class INavigationInterface {
public:
    virtual ~INavigationInterface() = default;
    virtual IAINavigation& AINavigation() = 0;
    virtual bool IsFollowingPath() const = 0;
    virtual void OnDestroy() = 0;
    virtual void StopMoving() = 0;
    virtual void OnTick(float deltaTime) = 0;
};

class NavigationInterface final : public INavigationInterface, IAINavigation {
public:
    explicit NavigationInterface(BotAI&) {}
    IAINavigation& AINavigation() override { return *this; }
    Vector2 CalculatedInputMove() const override { return {0, 0}; }
    bool IsFollowingPath() const override { return false; }
    Vector3 NextPosition() const override { return {}; }
    Vector3 Destination() const override { return {}; }
    bool SetDestination(Vector3, float, bool) override { return false; }
    bool TryFindNearestPoint(Vector3, float, Vector3&) override { return false; }
    void StopMovement() override {}
    void OnDestroy() override {}
    void StopMoving() override {}
    void OnTick(float) override {}
};

/// Steering through the skydive.
class FlyNavigation {
public:
    explicit FlyNavigation(BotAI&) {}
    void OnTick(float) {}
    bool IsActive() const { return false; }
    Vector2 CalculatedInputSight() const { return {0, 0}; }
    Vector2 CalculatedInputMove() const { return {0, 0}; }
};

class CombatManager {
public:
    explicit CombatManager(BotAI&) {}
    void OnTick(float) {}
    bool IsActive() const { return false; }
    void Deactivate() {}
};

class CombatMovementManager final : public CombatManager {
    using CombatManager::CombatManager;
};
class CombatSightManager final : public CombatManager {
    using CombatManager::CombatManager;
};
class CombatFirearmManager final : public CombatManager {
    using CombatManager::CombatManager;
};

/// The level's cover areas; without them anywhere is safe.
struct CoverManager {
    static bool PositionInsideOnSafeArea(Vector3) { return true; }
};

} // namespace game
