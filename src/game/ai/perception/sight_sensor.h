#pragma once

#include <functional>

#include "game/ai/api/achievable_checker.h"
#include "game/ai/api/ai_configs.h"
#include "game/ai/api/visual_detectable_entity.h"
#include "game/core/pools/object_pool_extended.h"

namespace game {

class GameplayData;
class ICharacterHandler;
class ICharacterInventory;
class IGameMode;
class IWeaponManager;

/// One point of a seen object, as measured from a bot's eye.
struct DetectedVisiblePart {
    Ref<Transform> point;
    float angle = std::numeric_limits<float>::max();
    float sqrDistance = std::numeric_limits<float>::max();
    bool isVisible = false;

    DetectedVisiblePart& Bind(Transform& boundPoint) {
        point = &boundPoint;
        return *this;
    }
    void CopyFrom(const DetectedVisiblePart& other) { *this = other; }
    void Reset() { *this = {}; }
    bool IsValid() const { return point && isVisible; }
    static bool IsValid(const DetectedVisiblePart* part) { return part && part->IsValid(); }
    /// Distance from the anchor, and the angle in degrees off its forward.
    void CalculateVisibilityInfo(const Transform& anchor);
    /// The distance alone, for a part whose angle was worked out already.
    void MeasureDistance(const Transform& anchor);
};

/// What one scan saw of one object. Records are pooled: after the next scan the same record may stand for another
/// object, or for none.
class VisualDetectedEntity final : public Tracked {
public:
    static constexpr int k_partsCapacity = 10;

    VisualDetectedEntity();

    Ref<VisualDetectableEntity> entity;
    /// From the bot's actor root to the nearest visible point.
    float sqrDistance = std::numeric_limits<float>::max();
    /// Unscaled game time.
    float timeDetected = 0;
    bool isAchievable = true;
    bool isVisibleForEye = false;
    /// The points tried, the main one first.
    std::vector<std::unique_ptr<DetectedVisiblePart>> VisibleParts;

    void InitVisibleParts();
    void CalculateVisibilityInfo(const Transform& anchor, const Transform& metricsAnchor);
    /// Brings the distances of the visible parts up to date, and the record's with them. A scan finds one visible
    /// part at most, whose angle then can only be the best: so the angles stay as the scan worked them out.
    void MeasureDistance(const Transform& anchor);
    /// Changes whenever the record is measured or reset, and is never the same for two states of two records: a copy
    /// taken at one revision is the same as the record while it keeps it.
    std::uint64_t Revision() const { return m_revision; }
    bool IsValid() const { return VisualDetectableEntity::IsValid(entity.Get()) && isVisibleForEye; }
    static bool IsValid(const VisualDetectedEntity* record) { return record && record->IsValid(); }
    /// The visible point nearest the line of sight; the first point when none is visible, null without points.
    DetectedVisiblePart* GetBestVisiblePart() const;
    void Reset();
    void CopyFrom(const VisualDetectedEntity& other);
    /// Frees the spare parts, when the record itself goes.
    void ClearPool() { m_pool.Clear(); }

private:
    DetectedVisiblePart& AddPart(Transform& point);
    void Revise();

    ObjectPoolExtended<DetectedVisiblePart> m_pool;
    std::uint64_t m_revision = 0;
};

/// One kind of thing a bot looks for: it walks one list of the sight registry, nearest first, and keeps up to a fixed
/// number of objects that it can see, and reach when the kind needs that.
class VisualEntitySensor {
public:
    static constexpr int MAX_DETECTED_ENEMIES = 16;
    static constexpr int MAX_DETECTED_BUILDING_MODULES = 6;
    static constexpr int MAX_DETECTED_LOOTBOXES = 20;
    static constexpr int MAX_DETECTED_WEAPONS = 5;
    static constexpr int MAX_DETECTED_AMMO = 5;
    static constexpr int MAX_DETECTED_MED_KITS = 5;
    static constexpr int MAX_DETECTED_ARMOR_KITS = 5;

    using EntityFilter = std::function<bool(VisualDetectableEntity&)>;
    using RecordFilter = std::function<bool(VisualDetectedEntity&)>;
    using TransformAccessor = std::function<Transform*(VisualDetectableEntity&)>;

    struct InitParams {
        ICharacterHandler* owner = nullptr;
        Transform* anchorTransform = nullptr;
        Transform* metricsAnchorTransform = nullptr;
        int maxDetectedEntities = 0;
        /// Null when there was no registry: the sensor then sees nothing.
        SightEntitiesStorage::List* visualEntities = nullptr;
        bool useAdditionalValidation = false;
        EntityFilter additionalValidation;
        bool useCustomAccessorEntityTransform = false;
        TransformAccessor customAccessorEntityTransform;
        bool useAchievableChecker = false;
        float delayForEachAchievableCheck = 0;
        bool useCustomDistAchievableCheker = false;
        float customDistAchievableCheker = 0;
        bool useAchievableCheckerLockerByChangedOfScene = false;
        bool registerNoAchievableEntities = false;
        bool useComparer = false;
        bool usePostDetectValidation = false;
        RecordFilter postDetectValidation;
        bool useCheckBlueZoneArea = false;
        /// Within this distance of the bot's feet a target is in view whichever way the bot faces.
        float nearFieldRadius = 0;
    };

    VisualEntitySensor(InitParams params, const SightSensorSettings& settings);
    VisualEntitySensor(const VisualEntitySensor&) = delete;
    VisualEntitySensor& operator=(const VisualEntitySensor&) = delete;

    bool IsActive() const;
    /// With `sortedAlike`, the sensor scanned just before in the same step: where it sorted the same list by the same
    /// keys, its order and keys stand, and the list is not sorted again.
    void Scan(bool force, const VisualEntitySensor* sortedAlike = nullptr);
    void Reset();
    void ClearBuffersAndPools();

    /// The last scan's finds, in the order found.
    using Records = std::vector<std::unique_ptr<VisualDetectedEntity>>;
    const Records& DetectedEntities() const { return m_detected; }

    /// Ascending by key, and stable.
    template <typename T>
    static void InsertionSort(std::vector<T>& items, std::vector<float>& keys);
    /// Whether something of the mask stands between the two points; triggers never do.
    static bool CheckLinecast(Vector3 start, Vector3 end, LayerMask mask, bool debug = false);

private:
    Transform& GetEntityTransform(VisualDetectableEntity& entity) const;
    bool CheckAdditionalEntityValid(VisualDetectableEntity& entity) const;
    bool CheckPostDetectEntityValid(VisualDetectedEntity& record) const;
    /// Nearest the actor's root first, and stable. What lies surely out of view is placed by its rough whereabouts,
    /// which the scan then passes over, so that no pose is worked out for it.
    void SortBySqrDist();
    /// Whether the other's last scan sorted this sensor's list by the keys that this one would give it.
    bool SortsAlike(const VisualEntitySensor& other) const;
    /// A squared distance of the key, past which nothing of the sorted list can be in range: null for no sorted keys.
    std::optional<float> SqrKeyBeyondRange() const;
    float SqrDistanceToEntity(const VisualDetectableEntity* entity, Vector3 root) const;
    /// Out of range or behind the eye whatever the pose, found without working it out; never for a target of a custom
    /// accessor.
    bool IsSurelyOutOfView(const VisualDetectableEntity& entity) const;
    bool IsInRangeAndCone(const Transform& target) const;
    /// The record of a successful sight test, or null.
    std::unique_ptr<VisualDetectedEntity> TryDetect(VisualDetectableEntity& entity, Transform& target, bool force);

    Ref<ICharacterHandler> m_owner;
    Ref<Transform> m_anchor;
    Ref<Transform> m_metricsAnchor;
    Ref<Transform> m_actorRoot;
    SightEntitiesStorage::List* m_entities;
    /// What owns the list, which may go with its level before the bot does.
    Ref<SightEntitiesStorage> m_entitiesOwner;
    int m_maxDetectedEntities;
    EntityFilter m_additionalValidation;
    RecordFilter m_postDetectValidation;
    TransformAccessor m_customAccessorEntityTransform;
    bool m_useComparer;
    bool m_useAchievableChecker;
    bool m_useAdditionalValidation;
    bool m_usePostDetectValidation;
    bool m_useCustomAccessorEntityTransform;
    bool m_registerNoAchievableEntities;
    bool m_useCheckBlueZoneArea;
    float m_nearFieldRadius;
    SightSensorSettings m_settings;

    Records m_detected;
    ObjectPoolExtended<VisualDetectedEntity> m_pool;
    /// The keys of the list as the last scan sorted it, when it did.
    std::vector<float> m_tempDistances;
    bool m_sortedInLastScan = false;
    std::unique_ptr<AchievableChecker> m_achievableChecker;
};

/// A bot's eyes, on every character. It sees only for a bot that this client drives; seven sensors each look for one
/// kind of thing, and a scan of all of them is spread over three frames.
class SightSensor final : public Component {
public:
    Transform& Anchor() const { return *anchor; }
    Transform& MetricsAnchor() const { return *metricsAnchor; }
    const SightSensorSettings& Settings() const { return m_settings; }

    /// Builds the seven sensors over the registry's lists as they are now.
    void SetOwner(ICharacterHandler& owner);
    Sequence ScanRoutine(bool force);
    void ScanNonRoutine(bool force);
    void OnReset();
    void ClearSensors();

    VisualEntitySensor* EnemiesSensor() const { return m_enemiesSensor.get(); }
    VisualEntitySensor* BuildingModulesSensor() const { return m_buildingModulesSensor.get(); }
    VisualEntitySensor* LootBoxSensor() const { return m_lootBoxSensor.get(); }
    VisualEntitySensor* WeaponsSensor() const { return m_weaponsSensor.get(); }
    VisualEntitySensor* AmmoSensor() const { return m_ammoSensor.get(); }
    VisualEntitySensor* MedKitsSensor() const { return m_medKitsSensor.get(); }
    VisualEntitySensor* ArmorKitsSensor() const { return m_armorKitsSensor.get(); }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override { ClearSensors(); }

    bool AdditionalValidationEnemy(VisualDetectableEntity& entity) const;
    bool PostDetectValidationEnemy(VisualDetectedEntity& record) const;
    bool AdditionalValidationLootBox(VisualDetectableEntity& entity) const;
    bool AdditionalValidationAmmo(VisualDetectableEntity& entity) const;
    bool AdditionalValidationMedKit(VisualDetectableEntity& entity) const;
    bool AdditionalValidationArmorKit(VisualDetectableEntity& entity) const;
    static Transform* CustomAccessorLootBoxTransform(VisualDetectableEntity& entity);
    std::unique_ptr<VisualEntitySensor> MakeItemSensor(int max, VisualEntitySensor::EntityFilter filter);
    VisualEntitySensor::InitParams BaseParams(int max, SightEntitiesStorage::List* list);
    std::array<VisualEntitySensor*, 7> Sensors() const;

    Ref<Transform> anchor;
    Ref<Transform> metricsAnchor;
    SightSensorSettings m_settings;
    Ref<ICharacterHandler> m_owner;
    ICharacterInventory* m_inventory = nullptr;
    IWeaponManager* m_weaponManager = nullptr;
    IGameMode* m_cgm = nullptr;
    GameplayData* m_gameplayData = nullptr;

    std::unique_ptr<VisualEntitySensor> m_enemiesSensor;
    std::unique_ptr<VisualEntitySensor> m_buildingModulesSensor;
    std::unique_ptr<VisualEntitySensor> m_lootBoxSensor;
    std::unique_ptr<VisualEntitySensor> m_weaponsSensor;
    std::unique_ptr<VisualEntitySensor> m_ammoSensor;
    std::unique_ptr<VisualEntitySensor> m_medKitsSensor;
    std::unique_ptr<VisualEntitySensor> m_armorKitsSensor;
};

// Each item out of place is lifted out, the greater ones before it moved up one each, and the item set down in the gap.
template <typename T>
void VisualEntitySensor::InsertionSort(std::vector<T>& items, std::vector<float>& keys) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (!(keys[i] < keys[i - 1]))
            continue;
        const float key = keys[i];
        T item = std::move(items[i]);
        std::size_t j = i;
        do {
            keys[j] = keys[j - 1];
            items[j] = std::move(items[j - 1]);
            --j;
        } while (j > 0 && key < keys[j - 1]);
        keys[j] = key;
        items[j] = std::move(item);
    }
}

} // namespace game
