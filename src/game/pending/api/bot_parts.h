#pragma once

#include "game/ai/api/ai_configs.h"
#include "game/core/prelude.h"

// Stand-ins for the bots' senses and look, until those are built. Each does nothing and reports nothing, so a bot that
// uses them knows of nothing, aims at nothing and waits for its look no longer than it must.
namespace game {

class BotAI;
class ICharacterHandler;
class LootBox;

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

/// One point of a seen object, as measured from a bot's eye.
struct DetectedVisiblePart {
    Ref<Transform> point;
    /// Degrees off the eye's forward.
    float angle = std::numeric_limits<float>::max();
    float sqrDistance = std::numeric_limits<float>::max();
    bool isVisible = false;

    bool IsValid() const { return point && isVisible; }
    static bool IsValid(const DetectedVisiblePart* part) { return part && part->IsValid(); }
};

/// One thing that a bot saw in its last scan.
struct VisualDetectedEntity : Tracked {
    float sqrDistance = 0;
    VisualDetectableEntity* detectable = nullptr;
    bool IsValid() const { return false; }
    static bool IsValid(const VisualDetectedEntity* record) { return record && record->IsValid(); }
    DetectedVisiblePart* GetBestVisiblePart() const { return nullptr; }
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
    void SetTransformMode(Transform&, bool, bool, bool) {}
    bool LookIsAlignedToTarget() const { return false; }
    float CalculatedInputRotationX() const { return 0; }
    float CalculatedInputRotationY() const { return 0; }
};

} // namespace game
