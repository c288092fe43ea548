#pragma once

#include <array>

#include "game/ai/perception/perception.h"
#include "game/core/prelude.h"

namespace game {

class BotAI;

/// What a bot knows of its surroundings, as its planners ask it: facts refreshed every frame from perception, the
/// targets behind them, the case flags that its actions leave for each other, and its own thresholds of low health and
/// armour, which move after each kit it uses.
class BotMemory {
public:
    static constexpr int k_offsetsCount = 10;
    /// Within 6 m.
    static constexpr float k_nearSqrDistance = 36;

    explicit BotMemory(BotAI& botAI);

    void OnTick(float deltaTime);
    /// Forgets the facts and cases; the thresholds, counters and the last opened box stay.
    void Reset();

    int GetLowHealthValue() const { return m_lowHealthValue; }
    int GetLowArmorValue() const { return m_lowArmorValue; }
    /// After a kit was used: the next personal offset and a new threshold.
    void IncrementUsedMedKitCounter();
    void IncrementUsedArmorKitCounter();

    bool TryGetDetectedEnemy(VisualDetectedEntity*& found) const;
    bool TryGetDetectedBuildingModule(VisualDetectedEntity*& found) const;
    bool TryGetDetectedLootBoxVisual(VisualDetectedEntity*& found) const;
    bool TryGetDetectedWeapon(VisualDetectedEntity*& found) const;
    bool TryGetDetectedAmmo(VisualDetectedEntity*& found) const;
    bool TryGetDetectedMedKit(VisualDetectedEntity*& found) const;
    bool TryGetDetectedArmorKit(VisualDetectedEntity*& found) const;
    bool TryGetDetectedLootBoxSound(LootBoxSoundDetectedSource*& found) const;
    bool TryGetDetectedDangerSoundData(HeardDetectedSource*& found) const;
    bool TryGetDetectedDangerDamageData(DamageDetectedData*& found) const;
    bool TryGetLatestDetectedEnemy(VisualDetectableEntity*& found) const;

    bool ExistsDetectedDangerBySound() const { return m_existsDetectedDangerBySound; }
    bool ExistsDetectedDangerByDamage() const { return m_existsDetectedDangerByDamage; }
    bool ExistsDetectedDanger() const { return m_existsDetectedDangerBySound || m_existsDetectedDangerByDamage; }
    bool ExistsDetectedEnemy() const { return m_existsDetectedEnemy; }
    bool ExistsLatestDetectedEnemy() const { return m_existsLatestDetectedEnemy; }
    bool ExistsDetectedNearestEnemy() const { return m_existsDetectedNearestEnemy; }
    bool ExistsDetectedLootBoxVisual() const { return m_existsDetectedLootBoxVisual; }
    bool ExistsDetectedLootBoxSound() const { return m_existsDetectedLootBoxSound; }
    bool ExistsDetectedWeapon() const { return m_existsDetectedWeapon; }
    bool ExistsDetectedAmmo() const { return m_existsDetectedAmmo; }
    bool ExistsDetectedMedKit() const { return m_existsDetectedMedKit; }
    bool ExistsDetectedArmorKit() const { return m_existsDetectedArmorKit; }
    bool ExistsDetectedBuildingModule() const { return m_existsDetectedBuildingModule; }
    bool ExistsNearestDetectedBuildingModule() const { return m_existsNearestDetectedBuildingModule; }

    // Left by the actions for each other.
    bool CaseAfterOpenLootBox = false;
    Vector3 LatestOpenedLootBoxRootPosition{};
    Vector3 LatestOpenedLootBoxPosition{};
    Vector3 LatestOpenedLootBoxRightAxis{};
    bool CaseStartedDelayBeforeUseKit = false;
    bool CaseTryGoToCoverUntilUseKit = false;
    bool NeedRest = false;
    int LootBoxOpenedCounter = 0;

private:
    static int DrawThreshold(int offset);
    void ChooseBetweenLootBoxes();

    BotAI& m_botAI;
    Transform* m_metricsAnchor = nullptr;
    VisualPerception m_visualPerception;
    HeardPerception m_heardPerception;
    DamagePerception m_damagePerception;
    LootBoxSoundPerception m_lootBoxSoundPerception;
    /// Weak: the marker goes with its character.
    Ref<VisualDetectableEntity> m_latestDetectedEnemy;

    bool m_existsDetectedDangerBySound = false;
    bool m_existsDetectedDangerByDamage = false;
    bool m_existsDetectedEnemy = false;
    bool m_existsLatestDetectedEnemy = false;
    bool m_existsDetectedNearestEnemy = false;
    bool m_existsDetectedLootBoxVisual = false;
    bool m_existsDetectedLootBoxSound = false;
    bool m_existsDetectedWeapon = false;
    bool m_existsDetectedAmmo = false;
    bool m_existsDetectedMedKit = false;
    bool m_existsDetectedArmorKit = false;
    bool m_existsDetectedBuildingModule = false;
    bool m_existsNearestDetectedBuildingModule = false;

    std::array<int, k_offsetsCount> m_offsetHealthPoints{};
    std::array<int, k_offsetsCount> m_offsetArmorPoints{};
    int m_lowHealthValue = 0;
    int m_lowArmorValue = 0;
    int m_medKitUsedCounter = 0;
    int m_armorKitUsedCounter = 0;
};

} // namespace game
