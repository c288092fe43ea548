#pragma once

#include "game/core/prelude.h"

// Stand-ins for the bots' senses, navigation, look and combat, until those are built. Each does nothing and reports
// nothing, so a bot that uses them knows of nothing and stands where it is.
namespace game {

class BotAI;
class ICharacterHandler;
class LootBox;

/// The four floats that set how quickly a bot turns and how freely it shoots.
struct AiDifficultyPresset {
    float NormalSightSpeedMultiplier = 0;
    float CombatSightSpeedMultiplier = 0;
    float MaxPermissibleAngleToTargetForFire = 0;
    float QueueFireDurationMultiplier = 0;
};

/// The preset for a difficulty factor; no table is authored yet.
inline AiDifficultyPresset PendingDifficultyPresset(float) {
    return {};
}

/// Something a bot can see.
class VisualDetectableEntity : public Tracked {
public:
    virtual ~VisualDetectableEntity() = default;
    bool IsValid() const { return false; }
};

/// A character as a bot sees it.
class EnemyDetectableEntity final : public VisualDetectableEntity {
public:
    bool IsAvailable() const { return false; }
    ICharacterHandler* Character() const { return nullptr; }
};

/// One thing that a bot saw in its last scan.
struct VisualDetectedEntity {
    float sqrDistance = 0;
    VisualDetectableEntity* detectable = nullptr;
    bool IsValid() const { return false; }
    /// The box behind a seen loot box, and where a bot stands to open it.
    LootBox* DetectedLootBox() const { return nullptr; }
    Vector3 TargetPosition() const { return {}; }
};

/// One loot box that a bot heard.
struct LootBoxSoundDetectedSource {
    LootBox* lootBox = nullptr;
    float sqrDistance = 0;
    bool IsValid() const { return false; }
    Vector3 TargetPosition() const { return {}; }
};

struct DangerDetectedSource {
    bool IsValid() const { return false; }
};

struct DamageDetectedData {
    bool IsValid() const { return false; }
};

class SightSensor {
public:
    Transform* MetricsAnchor() const { return nullptr; }
    Sequence ScanRoutine(bool) { co_return; }
    void ScanNonRoutine(bool) {}
};

class HearingSensor {};
class DamageSensor {};

class LootBoxSoundSensor {
public:
    void Scan() {}
    void Reset() {}
    void OnDestroy() {}
};

class VisualPerception {
public:
    explicit VisualPerception(BotAI&) {}
    void OnTick(float) {}
    void Reset() {}
    bool DetectedEnemy() const { return false; }
    bool DetectedLootBox() const { return false; }
    bool DetectedWeapon() const { return false; }
    bool DetectedAmmo() const { return false; }
    bool DetectedMedKit() const { return false; }
    bool DetectedArmorKit() const { return false; }
    bool DetectedBuildingModule() const { return false; }
    bool TryGetDetectedEnemy(VisualDetectedEntity*& found) const { return Nothing(found); }
    bool TryGetDetectedBuildingModule(VisualDetectedEntity*& found) const { return Nothing(found); }
    bool TryGetDetectedLootBox(VisualDetectedEntity*& found) const { return Nothing(found); }
    bool TryGetDetectedWeapon(VisualDetectedEntity*& found) const { return Nothing(found); }
    bool TryGetDetectedAmmo(VisualDetectedEntity*& found) const { return Nothing(found); }
    bool TryGetDetectedMedKit(VisualDetectedEntity*& found) const { return Nothing(found); }
    bool TryGetDetectedArmorKit(VisualDetectedEntity*& found) const { return Nothing(found); }

private:
    static bool Nothing(VisualDetectedEntity*& found) {
        found = nullptr;
        return false;
    }
};

class HeardPerception {
public:
    explicit HeardPerception(BotAI&) {}
    void OnTick(float) {}
    void Reset() {}
    bool ExistsDangerSound() const { return false; }
    bool TryGetDangerDetectedSound(DangerDetectedSource*& found) const {
        found = nullptr;
        return false;
    }
};

class DamagePerception {
public:
    explicit DamagePerception(BotAI&) {}
    void OnTick(float) {}
    void Reset() {}
    bool ExistsDamageData() const { return false; }
    bool TryGetLatestDamageData(DamageDetectedData*& found) const {
        found = nullptr;
        return false;
    }
};

class LootBoxSoundPerception {
public:
    explicit LootBoxSoundPerception(BotAI&) {}
    void OnTick() {}
    void Reset() {}
    bool DetectedLootBoxBySound() const { return false; }
    bool TryGetDetectedLootBoxSound(LootBoxSoundDetectedSource*& found) const {
        found = nullptr;
        return false;
    }
};

/// Where the bot looks.
class SightManager {
public:
    explicit SightManager(BotAI&) {}
    void OnTick(float) {}
    void SetDefaultMode(bool) {}
    float CalculatedInputRotationX() const { return 0; }
    float CalculatedInputRotationY() const { return 0; }
};

/// The path follower behind the navigation.
class IAINavigation {
public:
    virtual ~IAINavigation() = default;
    virtual Vector2 CalculatedInputMove() const = 0;
};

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
