/*
 * Turns what the four perceptions hold into the plain facts that the planners ask for. `OnTick`
 * first advances the perceptions, then copies their answers into flags, and last settles the cases
 * where two facts compete or a distance matters. The flags therefore change once a tick, while the
 * `TryGet...` look-ups mostly go straight to the perceptions for the target itself. Apart from
 * that, the class keeps the kit thresholds, which are redrawn when a kit is used and not by the
 * tick.
 */
#include "game/ai/brain/bot_memory.h"

#include "game/ai/brain/bot_ai.h"
#include "game/core/random/rnd.h"
#include "game/match/shortcuts.h"
#include "game/world/loot/loot_box.h"

namespace game {

namespace {

// Offsets run from -13 to 13 and the base from 25 to 49, so a threshold lies between 12 and 62.
constexpr int k_maxOffset = 13;
constexpr int k_lowestThreshold = 25;
constexpr int k_highestThreshold = 49;

} // namespace

BotMemory::BotMemory(BotAI& botAI)
    : m_botAI(botAI),
      m_visualPerception(botAI.CharacterHandler(), botAI.SightSensor(), Gameplay()),
      m_heardPerception(botAI.HearingSensor()),
      m_damagePerception(botAI.DamageSensor()),
      m_lootBoxSoundPerception(botAI.SightSensor().MetricsAnchor(), botAI.LootBoxSoundSensor()) {
    // The offsets for both kinds of kit are drawn once and kept for the bot's life. The first
    // thresholds below read entry 0, so this loop has to come before them.
    for (int i = 0; i < k_offsetsCount; ++i) {
        m_offsetHealthPoints[i] = Rnd::Range(-k_maxOffset, k_maxOffset + 1);
        m_offsetArmorPoints[i] = Rnd::Range(-k_maxOffset, k_maxOffset + 1);
    }
    m_lowHealthValue = DrawThreshold(m_offsetHealthPoints[m_medKitUsedCounter]);
    m_lowArmorValue = DrawThreshold(m_offsetArmorPoints[m_armorKitUsedCounter]);
    m_metricsAnchor = &botAI.SightSensor().MetricsAnchor();
}

int BotMemory::DrawThreshold(int offset) {
    return Rnd::Range(k_lowestThreshold, k_highestThreshold + 1) + offset;
}

// The counter wraps from 9 to 0, so the same offsets come round again, while the base is drawn
// anew: a base of 40 with an offset of -5 gives 35.
void BotMemory::IncrementUsedMedKitCounter() {
    m_medKitUsedCounter = (m_medKitUsedCounter + 1) % k_offsetsCount;
    m_lowHealthValue = DrawThreshold(m_offsetHealthPoints[m_medKitUsedCounter]);
}

void BotMemory::IncrementUsedArmorKitCounter() {
    m_armorKitUsedCounter = (m_armorKitUsedCounter + 1) % k_offsetsCount;
    m_lowArmorValue = DrawThreshold(m_offsetArmorPoints[m_armorKitUsedCounter]);
}

void BotMemory::OnTick(float deltaTime) {
    m_visualPerception.OnTick(deltaTime);
    m_lootBoxSoundPerception.OnTick();
    m_heardPerception.OnTick(deltaTime);
    m_damagePerception.OnTick(deltaTime);

    // A remembered hit hides a remembered sound.
    m_existsDetectedDangerByDamage = m_damagePerception.ExistsDamageData();
    m_existsDetectedDangerBySound = !m_existsDetectedDangerByDamage && m_heardPerception.ExistsDangerSound();
    m_existsDetectedEnemy = m_visualPerception.DetectedEnemy();
    m_existsDetectedWeapon = m_visualPerception.DetectedWeapon();
    m_existsDetectedAmmo = m_visualPerception.DetectedAmmo();
    m_existsDetectedMedKit = m_visualPerception.DetectedMedKit();
    m_existsDetectedArmorKit = m_visualPerception.DetectedArmorKit();
    m_existsDetectedBuildingModule = m_visualPerception.DetectedBuildingModule();
    m_existsDetectedLootBoxVisual = m_visualPerception.DetectedLootBox();
    m_existsDetectedLootBoxSound = m_lootBoxSoundPerception.DetectedLootBoxBySound();
    // Needs both loot box facts of this tick, and may take back the visual one.
    ChooseBetweenLootBoxes();

    VisualDetectedEntity* enemy = nullptr;
    if (!m_existsDetectedEnemy) {
        m_existsDetectedNearestEnemy = false;
        // Losing sight does not forget the enemy: the last one stays known while its marker is
        // still valid.
        m_existsLatestDetectedEnemy = VisualDetectableEntity::IsValid(m_latestDetectedEnemy.Get());
    } else if (m_visualPerception.TryGetDetectedEnemy(enemy)) {
        m_existsLatestDetectedEnemy = true;
        // Both sides are squared: 5 m gives 25 and is near, 7 m gives 49 and is not.
        m_existsDetectedNearestEnemy = enemy->sqrDistance <= k_nearSqrDistance;
        m_latestDetectedEnemy = enemy->entity;
    }
    // Otherwise the smoothed fact runs ahead of the selector, and the enemy facts stay as they were.

    VisualDetectedEntity* piece = nullptr;
    // As with the enemy, a fact without a selected target leaves the near flag at its last value.
    if (!m_existsDetectedBuildingModule)
        m_existsNearestDetectedBuildingModule = false;
    else if (m_visualPerception.TryGetDetectedBuildingModule(piece))
        m_existsNearestDetectedBuildingModule = piece->sqrDistance <= k_nearSqrDistance;
}

// Settles which box to go for when one is seen and another is heard. Only the visual fact is ever
// changed here: cleared, it leaves the sound as the one lead; kept, both facts stand.
void BotMemory::ChooseBetweenLootBoxes() {
    if (!m_existsDetectedLootBoxVisual || !m_existsDetectedLootBoxSound)
        return;
    VisualDetectedEntity* seen = nullptr;
    LootBoxSoundDetectedSource* heard = nullptr;
    if (!m_visualPerception.TryGetDetectedLootBox(seen) || !m_lootBoxSoundPerception.TryGetDetectedLootBoxSound(heard))
        return;
    const auto* seenMarker = dynamic_cast<const LootBoxDetectableEntity*>(seen->entity.Get());
    LootBox* seenBox = seenMarker ? seenMarker->LootBox() : nullptr;
    // A marker without a box, or one box both seen and heard, leaves nothing to choose, so both
    // facts stay.
    if (!seenBox || seenBox == heard->lootBox.Get())
        return;
    // Of two different boxes the bot goes for the heard one, unless the seen one is nearer.
    const Vector3 anchor = m_metricsAnchor ? m_metricsAnchor->Position() : m_botAI.Root().Position();
    // The seen box has to be strictly nearer, so a tie goes to the heard one. Seen at 4 m and
    // heard at 5 m compares 16 with 25 and keeps the visual fact.
    m_existsDetectedLootBoxVisual = SqrDistance(seenBox->pointDestinationForAi().Position(), anchor) <
                                    SqrDistance(heard->lootBox->pointDestinationForAi().Position(), anchor);
}

void BotMemory::Reset() {
    CaseStartedDelayBeforeUseKit = false;
    CaseTryGoToCoverUntilUseKit = false;
    CaseAfterOpenLootBox = false;
    m_visualPerception.Reset();
    m_lootBoxSoundPerception.Reset();
    m_heardPerception.Reset();
    m_damagePerception.Reset();
    m_latestDetectedEnemy = nullptr;
    NeedRest = false;
    // Cleared by hand, since the getters would otherwise answer with old facts until the next
    // `OnTick`.
    m_existsDetectedDangerBySound = false;
    m_existsDetectedDangerByDamage = false;
    m_existsDetectedEnemy = false;
    m_existsLatestDetectedEnemy = false;
    m_existsDetectedNearestEnemy = false;
    m_existsDetectedLootBoxVisual = false;
    m_existsDetectedLootBoxSound = false;
    m_existsDetectedWeapon = false;
    m_existsDetectedAmmo = false;
    m_existsDetectedMedKit = false;
    m_existsDetectedArmorKit = false;
    m_existsDetectedBuildingModule = false;
    m_existsNearestDetectedBuildingModule = false;
}

// This and the look-ups below ask the perception and not the stored fact, so they can fail while
// the matching `Exists...` getter is true; callers have to test the result before they use
// `found`.
bool BotMemory::TryGetDetectedEnemy(VisualDetectedEntity*& found) const {
    return m_visualPerception.TryGetDetectedEnemy(found);
}
bool BotMemory::TryGetDetectedBuildingModule(VisualDetectedEntity*& found) const {
    return m_visualPerception.TryGetDetectedBuildingModule(found);
}
// Does not consult the choice made by `ChooseBetweenLootBoxes`; that shows only in
// `ExistsDetectedLootBoxVisual`.
bool BotMemory::TryGetDetectedLootBoxVisual(VisualDetectedEntity*& found) const {
    return m_visualPerception.TryGetDetectedLootBox(found);
}
bool BotMemory::TryGetDetectedWeapon(VisualDetectedEntity*& found) const {
    return m_visualPerception.TryGetDetectedWeapon(found);
}
bool BotMemory::TryGetDetectedAmmo(VisualDetectedEntity*& found) const {
    return m_visualPerception.TryGetDetectedAmmo(found);
}
bool BotMemory::TryGetDetectedMedKit(VisualDetectedEntity*& found) const {
    return m_visualPerception.TryGetDetectedMedKit(found);
}
bool BotMemory::TryGetDetectedArmorKit(VisualDetectedEntity*& found) const {
    return m_visualPerception.TryGetDetectedArmorKit(found);
}
bool BotMemory::TryGetDetectedLootBoxSound(LootBoxSoundDetectedSource*& found) const {
    return m_lootBoxSoundPerception.TryGetDetectedLootBoxSound(found);
}
bool BotMemory::TryGetDetectedDangerSoundData(HeardDetectedSource*& found) const {
    return m_heardPerception.TryGetDangerDetectedSound(found);
}
bool BotMemory::TryGetDetectedDangerDamageData(DamageDetectedData*& found) const {
    return m_damagePerception.TryGetLatestDamageData(found);
}
bool BotMemory::TryGetLatestDetectedEnemy(VisualDetectableEntity*& found) const {
    // `found` is written even when the result is false; the result is the last tick's fact and is
    // not worked out again here.
    found = m_latestDetectedEnemy;
    return m_existsLatestDetectedEnemy;
}

} // namespace game
