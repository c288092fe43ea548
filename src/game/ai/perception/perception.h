#pragma once

#include "game/ai/perception/hearing_sensor.h"
#include "game/ai/perception/sight_sensor.h"
#include "game/core/values/denoised_bool_value.h"

namespace game {

/// Picks one of a sight sensor's finds, prefers the nearest, and does not flit between targets: another must be clearly
/// nearer, and the current one is held for a random while.
class VisualEntitySelector {
public:
    using Filter = std::function<bool(VisualDetectedEntity&)>;

    struct InitParams {
        int16_t ownerId = 0;
        const VisualEntitySensor::Records* detectedEnities = nullptr;
        Transform* anchorTransform = nullptr;
        Transform* metricsAnchorTransform = nullptr;
        bool useAdditionalValidation = false;
        Filter additionalValidation;
        /// Squared metres.
        float distThresholdToReselect = 0;
        float minDelaySelect = 0;
        float maxDelaySelect = 0;
    };

    explicit VisualEntitySelector(InitParams params);

    void OnTick(float deltaTime);
    bool TryGetActualSelectedEntity(VisualDetectedEntity*& entity) const;
    bool TryGetNearestValidEntity(VisualDetectedEntity*& entity);
    void Select(VisualDetectedEntity* entity);
    /// Lets a nearer target take over at once; the choice itself stays.
    void Reset() { m_timerSelectEntity = 0; }
    bool IsMyFrameToChecks() const;
    bool CheckAdditionalValidation(VisualDetectedEntity& entity) const;

    /// The choice, as the sensor's latest scan saw it.
    VisualDetectedEntity* SelectedEntity() const { return m_selectedEntity.entity ? &m_selectedEntity : nullptr; }
    bool ExistsSelectedEntity() const { return m_existsSelectedEntity; }

private:
    void SelectingProcess(float deltaTime);
    /// Brings the choice up to the sensor's latest finds; one that they no longer hold is dropped.
    void RefreshSelected();
    void TakeChoice(const VisualDetectedEntity& record);
    /// Whether the choice is a copy of the record as it is now.
    bool IsCopyOf(const VisualDetectedEntity& record) const;
    /// Resets the choice, unless it lies reset since the last drop.
    void DropChoice();

    int16_t m_ownerId;
    const VisualEntitySensor::Records* m_detectedEnities;
    Ref<Transform> m_anchor;
    Ref<Transform> m_metricsAnchor;
    bool m_useAdditionalValidation;
    Filter m_additionalValidation;
    float m_distThresholdToReselect;
    float m_minDelaySelect;
    float m_maxDelaySelect;
    float m_timerSelectEntity = 0;
    // The sensor's records are pooled, and its next scan may fill this one with another target, which is fine for the
    // nearest. The choice is a copy, or every nearer newcomer would take its record, and the choice with it, at once.
    Ref<VisualDetectedEntity> m_nearestEntity;
    mutable VisualDetectedEntity m_selectedEntity;
    bool m_holdsChoice = false;
    /// The record that the choice was copied from, and its revision then.
    const VisualDetectedEntity* m_copiedFrom = nullptr;
    std::uint64_t m_copiedRevision = 0;
    bool m_existsSelectedEntity = false;
};

/// What a bot currently looks at of each kind, chosen every frame among its sight sensor's finds.
class VisualPerception {
public:
    VisualPerception(ICharacterHandler& owner, SightSensor& sightSensor, GameplayData& gameplayData);

    void OnTick(float deltaTime);
    void Reset();

    bool DetectedEnemy() const { return m_detectedEnemyDenoised.Value(); }
    bool DetectedLootBox() const { return m_lootBoxSelector->ExistsSelectedEntity(); }
    bool DetectedWeapon() const { return m_weaponSelector->ExistsSelectedEntity(); }
    bool DetectedAmmo() const { return m_ammoSelector->ExistsSelectedEntity(); }
    bool DetectedMedKit() const { return m_medKitSelector->ExistsSelectedEntity(); }
    bool DetectedArmorKit() const { return m_armorKitSelector->ExistsSelectedEntity(); }
    bool DetectedBuildingModule() const { return m_buildingSelector->ExistsSelectedEntity(); }

    bool TryGetDetectedEnemy(VisualDetectedEntity*& entity) const;
    bool TryGetDetectedBuildingModule(VisualDetectedEntity*& entity) const;
    bool TryGetDetectedLootBox(VisualDetectedEntity*& entity) const;
    bool TryGetDetectedWeapon(VisualDetectedEntity*& entity) const;
    bool TryGetDetectedAmmo(VisualDetectedEntity*& entity) const;
    bool TryGetDetectedMedKit(VisualDetectedEntity*& entity) const;
    bool TryGetDetectedArmorKit(VisualDetectedEntity*& entity) const;

    bool AdditionalValidationLootBox(VisualDetectedEntity& entity) const;

    const VisualEntitySelector& EnemySelector() const { return *m_enemySelector; }
    const VisualEntitySelector& BuildingSelector() const { return *m_buildingSelector; }
    const VisualEntitySelector& LootBoxSelector() const { return *m_lootBoxSelector; }

private:
    std::unique_ptr<VisualEntitySelector> MakeSelector(const VisualEntitySensor& sensor, float threshold,
                                                       float minDelay, float maxDelay,
                                                       VisualEntitySelector::Filter filter = {});

    Ref<ICharacterHandler> m_owner;
    Ref<Transform> m_anchor;
    Ref<Transform> m_metricsAnchor;
    GameplayData* m_gameplayData;
    Ref<SightSensor> m_sightSensor;
    std::unique_ptr<VisualEntitySelector> m_enemySelector;
    std::unique_ptr<VisualEntitySelector> m_buildingSelector;
    std::unique_ptr<VisualEntitySelector> m_lootBoxSelector;
    std::unique_ptr<VisualEntitySelector> m_weaponSelector;
    std::unique_ptr<VisualEntitySelector> m_ammoSelector;
    std::unique_ptr<VisualEntitySelector> m_medKitSelector;
    std::unique_ptr<VisualEntitySelector> m_armorKitSelector;
    DenoisedBoolValue m_detectedEnemyDenoised{0.3f, 1, 3, false};
};

/// Keeps the ear's danger source in mind for a while after it was heard.
class HeardPerception {
public:
    static constexpr float k_memoryDangerSoundDuration = 6.0f;

    explicit HeardPerception(HearingSensor& hearingSensor);

    void OnTick(float deltaTime);
    bool ExistsDangerSound() const { return m_memoryDangerSoundTimer > 0; }
    bool TryGetDangerDetectedSound(HeardDetectedSource*& source) const;
    void Reset();

private:
    Ref<HearingSensor> m_hearingSensor;
    HeardDetectedSource* m_dangerDetectedSound;
    float m_memoryDangerSoundTimer = 0;
};

/// Keeps the latest attacker in mind for a while after the hit.
class DamagePerception {
public:
    static constexpr float k_memoryDamageDuration = 3.0f;

    explicit DamagePerception(DamageSensor& damageSensor);

    void OnTick(float deltaTime);
    bool ExistsDamageData() const { return m_memoryDamageTimer > 0; }
    bool TryGetLatestDamageData(DamageDetectedData*& data) const;
    void Reset();

private:
    Ref<DamageSensor> m_damageSensor;
    DamageDetectedData* m_damageDetectedData;
    float m_memoryDamageTimer = 0;
};

/// The nearest box that a bot hears and may go for.
class LootBoxSoundPerception {
public:
    LootBoxSoundPerception(Transform& metricsAnchor, LootBoxSoundSensor& lootBoxSoundSensor);

    void OnTick();
    bool DetectedLootBoxBySound() const { return m_detectedLootBoxBySound; }
    bool TryGetDetectedLootBoxSound(LootBoxSoundDetectedSource*& source) const;
    bool TryGetNearestValidLootBoxSound(LootBoxSoundDetectedSource*& source) const;
    void Reset() { m_lootBoxSoundSensor->Reset(); }

private:
    Ref<Transform> m_metricsAnchor;
    LootBoxSoundSensor* m_lootBoxSoundSensor;
    Ref<LootBoxSoundDetectedSource> m_nearestLootBoxSound;
    bool m_detectedLootBoxBySound = false;
};

} // namespace game
