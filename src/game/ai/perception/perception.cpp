/*
 * Turns the raw finds of a bot's sensors into one current target of each kind and keeps it steady
 * over time. For sight, each selector reads its sensor's record list, refreshes its own copy of
 * the choice, then weighs it against the nearest find, which it looks for on one frame in three.
 * Sounds and hits share one helper that runs a memory timer against a record living inside the
 * sensor. Boxes heard humming need no hold time: the nearest valid record wins on each tick.
 * Records change in place between ticks, so the getters check validity again.
 */
#include "game/ai/perception/perception.h"

#include <utility>

#include "game/character/core/api/character_handler.h"
#include "game/core/random/rnd.h"
#include "game/data/api/gameplay_data.h"
#include "game/world/loot/loot_box.h"

namespace game {
namespace {

// Both reselect thresholds are gaps between squared distances, so their meaning in metres shrinks
// with range: against a find at 3 m (9), a gap of 5 asks for 2 m (4) or less; against one at 10 m
// (100), about 9.75 m (95) is enough.
constexpr float k_itemReselectThreshold = 5;
constexpr float k_itemMinHold = 0.5f;
constexpr float k_itemMaxHold = 1;
constexpr float k_enemyReselectThreshold = 1.5f;
constexpr float k_enemyMinHold = 2.5f;
constexpr float k_enemyMaxHold = 4.5f;
/// Each bot searches on one frame of this many, by its id, so that the bots of a match take turns.
constexpr int k_searchFrames = 3;

// `%` keeps the sign of the dividend, so -2 % 3 is -2 and would match no frame number; adding the
// divisor gives 1. The second `%` brings non-negative values back into range: 4 gives 1, then 4,
// then 1.
int PositiveModulo(std::int64_t value, int divisor) {
    return static_cast<int>((value % divisor + divisor) % divisor);
}

} // namespace

// Choosing among the finds.

VisualEntitySelector::VisualEntitySelector(InitParams params)
    : m_ownerId(params.ownerId),
      m_detectedEnities(params.detectedEnities),
      m_anchor(params.anchorTransform),
      m_metricsAnchor(params.metricsAnchorTransform),
      m_useAdditionalValidation(params.useAdditionalValidation),
      m_additionalValidation(std::move(params.additionalValidation)),
      m_distThresholdToReselect(params.distThresholdToReselect),
      m_minDelaySelect(params.minDelaySelect),
      m_maxDelaySelect(params.maxDelaySelect) {}

void VisualEntitySelector::OnTick(float deltaTime) {
    // Most kinds find nothing on most scans. With no finds there is nothing to choose: every record then lies reset in
    // the sensor's pool, the nearest with them, and the choice can only be dropped.
    if (!m_detectedEnities || m_detectedEnities->empty()) {
        // The hold timer is left as it is, since it counts only against a valid choice and the
        // next `Select` sets it anew.
        DropChoice();
        m_existsSelectedEntity = false;
        return;
    }
    // The refresh comes first: a choice that has left the finds is dropped here, so the next step
    // may pick another without waiting out the hold time.
    RefreshSelected();
    SelectingProcess(deltaTime);
    m_existsSelectedEntity = m_selectedEntity.IsValid();
}

// The pointer leads to the selector's own copy, not to the sensor's record, and is null when
// nothing is chosen. Validity is tested again because the target may have changed since the last
// tick; on false the pointer may still be set.
bool VisualEntitySelector::TryGetActualSelectedEntity(VisualDetectedEntity*& entity) const {
    entity = SelectedEntity();
    return VisualDetectedEntity::IsValid(entity);
}

void VisualEntitySelector::RefreshSelected() {
    const VisualDetectableEntity* chosen = m_selectedEntity.entity.Get();
    if (!chosen) {
        DropChoice();
        return;
    }
    // Records are matched by the entity they hold, not by their address, since a scan may put the
    // same target into another pooled record.
    if (m_detectedEnities)
        for (const std::unique_ptr<VisualDetectedEntity>& record : *m_detectedEnities)
            if (record->entity.Get() == chosen) {
                if (!IsCopyOf(*record))
                    TakeChoice(*record);
                return;
            }
    DropChoice();
}

void VisualEntitySelector::TakeChoice(const VisualDetectedEntity& record) {
    m_selectedEntity.CopyFrom(record);
    m_holdsChoice = true;
    m_copiedFrom = &record;
    m_copiedRevision = record.Revision();
}

// Nothing changes the choice but taking and dropping it, so while its record keeps the revision copied the copy stands.
bool VisualEntitySelector::IsCopyOf(const VisualDetectedEntity& record) const {
    // The address alone would not do, as a pooled record can be refilled in place; the revision
    // tells the two fillings apart.
    return m_holdsChoice && m_copiedFrom == &record && m_copiedRevision == record.Revision();
}

void VisualEntitySelector::DropChoice() {
    m_copiedFrom = nullptr;
    if (std::exchange(m_holdsChoice, false))
        m_selectedEntity.Reset();
}

// The remainders of the frame number and the bot's id must agree: id 4 searches on frames 100 and
// 103, both with remainder 1, and on 101 and 102 lives on the nearest find it remembers.
bool VisualEntitySelector::IsMyFrameToChecks() const {
    return PositiveModulo(Time::FrameCount(), k_searchFrames) == PositiveModulo(m_ownerId, k_searchFrames);
}

// Without a filter every record passes. The callable is tested as well as the flag because calling
// an empty `std::function` throws.
bool VisualEntitySelector::CheckAdditionalValidation(VisualDetectedEntity& entity) const {
    return !m_useAdditionalValidation || !m_additionalValidation || m_additionalValidation(entity);
}

// Needs a non-null record. The hold time is drawn between the two delays, so for an enemy a draw
// of 0.5 gives 2.5 + 0.5 * 2 = 3.5 seconds.
void VisualEntitySelector::Select(VisualDetectedEntity* entity) {
    TakeChoice(*entity);
    m_timerSelectEntity = m_minDelaySelect + Rnd::Value() * (m_maxDelaySelect - m_minDelaySelect);
}

void VisualEntitySelector::SelectingProcess(float deltaTime) {
    if (IsMyFrameToChecks()) {
        VisualDetectedEntity* nearest = nullptr;
        // A search that finds nothing valid ends the tick with the choice, the remembered nearest
        // and the timer untouched.
        if (!TryGetNearestValidEntity(nearest))
            return;
        m_nearestEntity = nearest;
    }
    VisualDetectedEntity* nearest = m_nearestEntity.Get();
    if (!VisualDetectedEntity::IsValid(nearest))
        return;
    if (m_selectedEntity.IsValid()) {
        // The hold time runs down only on ticks where some other target is the nearest; while the
        // choice itself is nearest, the timer stands still.
        if (m_selectedEntity.entity.Get() == nearest->entity.Get())
            return;
        // The tick that uses up the timer still returns, and the switch comes on a later one: 0.02
        // left with a step of 0.03 becomes -0.01 now, and the next tick may select. An invalid
        // choice skips this wait altogether.
        if (m_timerSelectEntity > 0) {
            m_timerSelectEntity -= deltaTime;
            return;
        }
    }
    Select(nearest);
}

// One pass over the finds, in which a later record replaces the best so far only if it is nearer
// by the threshold. The list order therefore matters: with a threshold of 5, squared distances 30,
// 27, 24 yield 24, as 27 gains just 3 on 30, but the list 27, 24 yields 27. Each valid record that
// passes the filter has its distance measured afresh.
bool VisualEntitySelector::TryGetNearestValidEntity(VisualDetectedEntity*& entity) {
    entity = nullptr;
    if (!m_detectedEnities || !m_anchor)
        return false;
    float best = std::numeric_limits<float>::max();
    for (const std::unique_ptr<VisualDetectedEntity>& record : *m_detectedEnities) {
        if (!VisualDetectedEntity::IsValid(record.get()) || !CheckAdditionalValidation(*record))
            continue;
        record->MeasureDistance(*m_anchor);
        const float sqrDistance = record->sqrDistance;
        if (sqrDistance < best && best - sqrDistance >= m_distThresholdToReselect) {
            best = sqrDistance;
            entity = record.get();
        }
    }
    return entity != nullptr;
}

// Sight.

VisualPerception::VisualPerception(ICharacterHandler& owner, SightSensor& sightSensor, GameplayData& gameplayData)
    : m_owner(&owner),
      m_anchor(&sightSensor.Anchor()),
      m_metricsAnchor(&sightSensor.MetricsAnchor()),
      m_gameplayData(&gameplayData),
      m_sightSensor(&sightSensor) {
    // The enemies' sensor stands for the whole set here; the lines below dereference every one of
    // them.
    if (!sightSensor.EnemiesSensor())
        throw std::logic_error("VisualPerception: the sight sensor has no owner yet");
    m_buildingSelector =
        MakeSelector(*sightSensor.BuildingModulesSensor(), k_itemReselectThreshold, k_itemMinHold, k_itemMaxHold);
    m_weaponSelector =
        MakeSelector(*sightSensor.WeaponsSensor(), k_itemReselectThreshold, k_itemMinHold, k_itemMaxHold);
    m_ammoSelector = MakeSelector(*sightSensor.AmmoSensor(), k_itemReselectThreshold, k_itemMinHold, k_itemMaxHold);
    m_medKitSelector =
        MakeSelector(*sightSensor.MedKitsSensor(), k_itemReselectThreshold, k_itemMinHold, k_itemMaxHold);
    m_armorKitSelector =
        MakeSelector(*sightSensor.ArmorKitsSensor(), k_itemReselectThreshold, k_itemMinHold, k_itemMaxHold);
    // The filter captures `this`, so this object has to stay at one address for as long as the
    // selector can call it.
    m_lootBoxSelector =
        MakeSelector(*sightSensor.LootBoxSensor(), k_itemReselectThreshold, k_itemMinHold, k_itemMaxHold,
                     [this](VisualDetectedEntity& entity) { return AdditionalValidationLootBox(entity); });
    m_enemySelector =
        MakeSelector(*sightSensor.EnemiesSensor(), k_enemyReselectThreshold, k_enemyMinHold, k_enemyMaxHold);
}

std::unique_ptr<VisualEntitySelector> VisualPerception::MakeSelector(const VisualEntitySensor& sensor, float threshold,
                                                                     float minDelay, float maxDelay,
                                                                     VisualEntitySelector::Filter filter) {
    const bool filtered = static_cast<bool>(filter);
    // The selector gets the address of the sensor's own list, not a copy. It sees each new scan
    // without being told, and the sensor must outlive it.
    return std::make_unique<VisualEntitySelector>(VisualEntitySelector::InitParams{
        .ownerId = m_owner->Id(),
        .detectedEnities = &sensor.DetectedEntities(),
        .anchorTransform = m_anchor.Get(),
        .metricsAnchorTransform = m_metricsAnchor.Get(),
        .useAdditionalValidation = filtered,
        .additionalValidation = std::move(filter),
        .distThresholdToReselect = threshold,
        .minDelaySelect = minDelay,
        .maxDelaySelect = maxDelay,
    });
}

void VisualPerception::OnTick(float deltaTime) {
    for (VisualEntitySelector* selector :
         {m_enemySelector.get(), m_buildingSelector.get(), m_lootBoxSelector.get(), m_weaponSelector.get(),
          m_ammoSelector.get(), m_medKitSelector.get(), m_armorKitSelector.get()})
        selector->OnTick(deltaTime);
    // Runs after the selectors so that it takes in this frame's result. `DetectedEnemy` answers
    // from this value while the other kinds ask their selectors, so it need not agree with
    // `TryGetDetectedEnemy` on a given frame.
    m_detectedEnemyDenoised.OnTick(deltaTime, m_enemySelector->ExistsSelectedEntity());
}

void VisualPerception::Reset() {
    if (m_sightSensor)
        m_sightSensor->OnReset();
    // This clears just the hold times; choices that the sensor no longer lists are dropped by the
    // selectors' next tick.
    for (VisualEntitySelector* selector :
         {m_enemySelector.get(), m_buildingSelector.get(), m_lootBoxSelector.get(), m_weaponSelector.get(),
          m_ammoSelector.get(), m_medKitSelector.get(), m_armorKitSelector.get()})
        selector->Reset();
}

bool VisualPerception::TryGetDetectedEnemy(VisualDetectedEntity*& entity) const {
    return m_enemySelector->TryGetActualSelectedEntity(entity);
}

bool VisualPerception::TryGetDetectedBuildingModule(VisualDetectedEntity*& entity) const {
    return m_buildingSelector->TryGetActualSelectedEntity(entity);
}

bool VisualPerception::TryGetDetectedLootBox(VisualDetectedEntity*& entity) const {
    return m_lootBoxSelector->TryGetActualSelectedEntity(entity);
}

bool VisualPerception::TryGetDetectedWeapon(VisualDetectedEntity*& entity) const {
    return m_weaponSelector->TryGetActualSelectedEntity(entity);
}

bool VisualPerception::TryGetDetectedAmmo(VisualDetectedEntity*& entity) const {
    return m_ammoSelector->TryGetActualSelectedEntity(entity);
}

bool VisualPerception::TryGetDetectedMedKit(VisualDetectedEntity*& entity) const {
    return m_medKitSelector->TryGetActualSelectedEntity(entity);
}

bool VisualPerception::TryGetDetectedArmorKit(VisualDetectedEntity*& entity) const {
    return m_armorKitSelector->TryGetActualSelectedEntity(entity);
}

bool VisualPerception::AdditionalValidationLootBox(VisualDetectedEntity& entity) const {
    // The cast gives null for a missing entity as well as for one of another kind, and either way
    // the find is refused.
    const auto* marker = dynamic_cast<const LootBoxDetectableEntity*>(entity.entity.Get());
    LootBox* box = marker ? marker->LootBox() : nullptr;
    return box && m_owner && m_gameplayData->LootBoxIsNotReservedByOthers(box, *m_owner);
}

// Danger by ear and by hits.

namespace {

/// Holds a sensor's record in mind for its duration after each time the sensor binds it anew.
template <typename Record, typename Forget>
void Remember(Record& record, float& timer, float duration, float deltaTime, Forget forget) {
    // An unchecked record starts the full duration and loses this tick's step at once. With a
    // duration of 6 and steps of 0.5, the first tick leaves 5.5 and the twelfth reaches 0 and
    // forgets, unless the record comes back unchecked before that and the count starts over.
    if (record.IsValid()) {
        if (!record.isChecked) {
            record.isChecked = true;
            timer = duration;
        }
        timer -= deltaTime;
        if (timer <= 0)
            forget();
        return;
    }
    // A record whose source has died is nothing to remember, even one rebound since it was last taken in: the time
    // left of the one before must not keep the danger alive, or a bot inspects a sound it can no longer find for good.
    timer = 0;
    // An unchecked record is left alone, so one that already lies empty is not reset again on each
    // tick.
    if (record.isChecked)
        forget();
}

} // namespace

// The record is a member of the sensor, held by a plain pointer; the methods below test the
// reference to the sensor before they touch it.
HeardPerception::HeardPerception(HearingSensor& hearingSensor)
    : m_hearingSensor(&hearingSensor), m_dangerDetectedSound(&hearingSensor.DangerDetectedSource()) {}

void HeardPerception::OnTick(float deltaTime) {
    if (!m_hearingSensor)
        return;
    Remember(*m_dangerDetectedSound, m_memoryDangerSoundTimer, k_memoryDangerSoundDuration, deltaTime,
             [this] { HearingSensor::ReleaseData(*m_dangerDetectedSound); });
}

// The timer and the record are both asked. The timer alone may outlast a source that died since
// the last tick, and a record bound since then has no time of its own until `OnTick` takes it in.
bool HeardPerception::TryGetDangerDetectedSound(HeardDetectedSource*& source) const {
    source = m_hearingSensor ? m_dangerDetectedSound : nullptr;
    return source && m_memoryDangerSoundTimer > 0 && source->IsValid();
}

void HeardPerception::Reset() {
    // Cleared even when the sensor is gone, because `ExistsDangerSound` looks at nothing else.
    m_memoryDangerSoundTimer = 0;
    if (m_hearingSensor)
        HearingSensor::ReleaseData(*m_dangerDetectedSound);
}

DamagePerception::DamagePerception(DamageSensor& damageSensor)
    : m_damageSensor(&damageSensor), m_damageDetectedData(&damageSensor.DamageDetected()) {}

void DamagePerception::OnTick(float deltaTime) {
    if (!m_damageSensor)
        return;
    // Same memory rule as for sounds, with a shorter duration; a hit recorded as unchecked starts
    // the time over.
    Remember(*m_damageDetectedData, m_memoryDamageTimer, k_memoryDamageDuration, deltaTime,
             [this] { DamageSensor::ReleaseData(*m_damageDetectedData); });
}

bool DamagePerception::TryGetLatestDamageData(DamageDetectedData*& data) const {
    data = m_damageSensor ? m_damageDetectedData : nullptr;
    return data && m_memoryDamageTimer > 0 && data->IsValid();
}

void DamagePerception::Reset() {
    m_memoryDamageTimer = 0;
    if (m_damageSensor)
        DamageSensor::ReleaseData(*m_damageDetectedData);
}

// The hum of boxes.

LootBoxSoundPerception::LootBoxSoundPerception(Transform& metricsAnchor, LootBoxSoundSensor& lootBoxSoundSensor)
    : m_metricsAnchor(&metricsAnchor), m_lootBoxSoundSensor(&lootBoxSoundSensor) {}

void LootBoxSoundPerception::OnTick() {
    // With an empty list the previous nearest stays, and its own validity decides below. A list
    // that holds no valid record sets it to null instead.
    if (!m_lootBoxSoundSensor->DetectedLootBoxes().empty()) {
        LootBoxSoundDetectedSource* nearest = nullptr;
        TryGetNearestValidLootBoxSound(nearest);
        m_nearestLootBoxSound = nearest;
    }
    const LootBoxSoundDetectedSource* heard = m_nearestLootBoxSound.Get();
    m_detectedLootBoxBySound = heard && heard->IsValid();
}

bool LootBoxSoundPerception::TryGetDetectedLootBoxSound(LootBoxSoundDetectedSource*& source) const {
    source = m_nearestLootBoxSound.Get();
    return source && source->IsValid();
}

// Takes the strictly nearest valid record with no margin, so the result may change from one tick
// to the next; at equal distances the earlier one stays. The distances written into the records
// are from this call's anchor position.
bool LootBoxSoundPerception::TryGetNearestValidLootBoxSound(LootBoxSoundDetectedSource*& source) const {
    source = nullptr;
    if (!m_metricsAnchor)
        return false;
    float best = std::numeric_limits<float>::max();
    const Vector3 anchor = m_metricsAnchor->Position();
    for (const std::unique_ptr<LootBoxSoundDetectedSource>& record : m_lootBoxSoundSensor->DetectedLootBoxes()) {
        // This test must come before the measuring, which expects a valid record.
        if (!record->IsValid())
            continue;
        record->MeasureFrom(anchor);
        if (record->sqrDistance < best) {
            best = record->sqrDistance;
            source = record.get();
        }
    }
    return source != nullptr;
}

} // namespace game
