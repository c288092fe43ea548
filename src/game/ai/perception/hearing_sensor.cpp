/*
 * Gives bots three senses besides sight: sounds, damage taken and the hum of loot boxes. Sounds
 * are pushed to the started ears through one shared list, and each ear keeps a single source.
 * Damage arrives by the owner's stats event, and again one attacker is kept. Boxes are polled
 * instead: a scan rebuilds a short list of the nearest reachable ones from pooled records. A
 * sensor reports nothing before `SetOwner`, and a kept record should be asked `IsValid` before
 * use, since its target may have died or been opened meanwhile.
 */
#include "game/ai/perception/hearing_sensor.h"

#include "game/ai/perception/sight_sensor.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/api/character_skydiving.h"
#include "game/data/api/character_data.h"
#include "game/match/shortcuts.h"
#include "game/world/loot/loot_box.h"
#include "game/world/zone/blue_zone_area.h"

namespace game {
namespace {

constexpr float k_leastHeardVolume = 0.001f;
/// Sounds this far above or below a bot are of another floor.
constexpr float k_heightOfHearing = 5;
constexpr float k_boxReachRecheckDelay = 1.0f;
constexpr int k_reachTargetsCapacity = 10;

float RealNow() {
    return static_cast<float>(Time::Real());
}

/// Every ear of the world, in the order they started.
struct Ears {
    std::vector<Ref<HearingSensor>> list;

    Ears() { list.reserve(20); }
};

} // namespace

// The ear.

bool HeardDetectedSource::IsValid() const {
    return m_stats && !m_stats->IsDead();
}

void RegisterHeardSource(const HeardSource& sound) {
    HearingSensor::Register(sound);
}

// Without a list of ears the sound is simply dropped. One `SoundFacts` serves the whole loop, so
// the safe area is tested at most once per sound, and the emitter is looked up once while the ears
// share a table.
void HearingSensor::Register(const HeardSource& sound) {
    Ears* ears = FindService<Ears>();
    if (!ears)
        return;
    // An ear may go while it hears, and others may start.
    SoundFacts facts;
    for (std::size_t index = 0; index < ears->list.size(); ++index)
        if (HearingSensor* ear = ears->list[index].Get(); ear && ear->OwnerStateIsValid())
            ear->OnDetectSound(sound, facts);
}

// Remembers a null answer as well as a found one, so an unknown emitter is not searched for again
// by the next ear. A different table discards the remembered answer.
CharacterData* HearingSensor::SoundFacts::EmitterIn(GameplayData* table, int ownerId) {
    if (!emitter || emitterTable != table) {
        emitterTable = table;
        emitter = table && ownerId >= 0 ? table->TryGetCharacterData(ownerId) : nullptr;
    }
    return *emitter;
}

void HearingSensor::OnCreate() {
    if (Game::HasCoreHandle())
        m_charactersDataLookupTable = &Gameplay();
    Service<Ears>();
}

void HearingSensor::OnStart() {
    m_cgm = RunningMode();
    Service<Ears>().list.push_back(this);
}

void HearingSensor::OnDestroy() {
    // Sweeps out references that have gone empty along with its own.
    if (Ears* ears = FindService<Ears>())
        std::erase_if(ears->list, [this](const Ref<HearingSensor>& ear) { return ear.Get() == this || !ear; });
    Clear();
}

void HearingSensor::SetOwner(ICharacterHandler& owner, Transform& metricsAnchor) {
    m_owner = &owner;
    m_metricsAnchor = &metricsAnchor;
    // The id lets the ear ignore its owner's own sounds; without character data it keeps its
    // former value.
    if (const CharacterData* data = owner.CharacterData())
        m_ownerId = data->id;
}

bool HearingSensor::OwnerStateIsValid() const {
    ICharacterHandler* owner = m_owner.Get();
    return owner && owner->IsLocalActor() && owner->IsDynamicBot() && !owner->Stats().IsDead();
}

// Interest follows the damage rule: a sound counts only if the mode lets the owner's team hurt the
// source's team. Without a mode or an owner nothing is of interest.
bool HearingSensor::IsSoundInterested(Team sourceTeam) const {
    const IGameMode* mode = m_cgm ? m_cgm : RunningMode();
    return mode && m_owner && mode->IsAllowedDamage(m_owner->Team(), sourceTeam);
}

// Full volume up to `minDistance`, then a falloff over squared distances. With volume 1 and
// distances 0 and 10, a sound 5 away gives 1 / (1 + 10 * 0.25), about 0.29, and one 10 away gives
// 1 / 11, about 0.09. Nothing is cut off at `maxDistance`: at 20 away about 0.02 is left, and the
// caller's least volume decides.
float HearingSensor::GetListenedVolume(Vector3 earPosition, Vector3 soundPosition, float volume, float minDistance,
                                       float maxDistance) {
    const float sqrDistance = SqrDistance(earPosition, soundPosition);
    const float sqrMin = Square(minDistance);
    if (sqrDistance <= sqrMin)
        return volume;
    const float range = Square(maxDistance) - sqrMin;
    // Equal or reversed distances leave no room for a falloff: silence past the minimum, and no
    // division by zero.
    if (range <= 0)
        return 0;
    return volume * 1 / (1 + 10 * (sqrDistance - sqrMin) / range);
}

void HearingSensor::OnDetectSound(const HeardSource& sound, SoundFacts& facts) {
    if (sound.ownerId == m_ownerId || !IsSoundInterested(sound.team))
        return;
    // The first ear to get this far fills in the answer, and later ears reuse it for the same
    // sound.
    if (!facts.insideSafeArea)
        facts.insideSafeArea = BlueZoneArea::PointIsInside(sound.position);
    if (!*facts.insideSafeArea || !m_metricsAnchor)
        return;
    const Vector3 ear = m_metricsAnchor->Position();
    const float volume = GetListenedVolume(ear, sound.position, sound.volume, sound.minDistance, sound.maxDistance);
    // Loudness does not help across floors: a sound 4.9 above the ear can pass, one 5 above
    // cannot.
    if (volume < k_leastHeardVolume || std::abs(sound.position.y - ear.y) >= k_heightOfHearing)
        return;
    CharacterData* emitter = facts.EmitterIn(m_charactersDataLookupTable, sound.ownerId);
    if (!emitter || emitter->isDead || emitter->isLeftFromActiveMatch || !emitter->characterHandler)
        return;
    HeardDetectedSource& kept = m_dangerDetectedSource;
    // Another character must be strictly louder to displace a living source, but the same
    // character replaces its own record even when quieter, which keeps position and time fresh.
    // With 0.5 kept, a rival's 0.5 is ignored while the same character's 0.1 is taken, and 0.1 is
    // then the volume to beat.
    if (kept.IsValid() && kept.listenedVolume >= volume && kept.characterOwner.Get() != emitter->characterHandler.Get())
        return;
    kept.characterOwner = emitter->characterHandler;
    kept.position = sound.position + k_offsetPos;
    kept.listenedVolume = volume;
    kept.detectedTime = RealNow();
    kept.priorityCategory = sound.priority;
    kept.isChecked = false;
    // Binding a reference to the stats finds their life; the same stats, still alive, need no new binding.
    ICharacterStats* stats = &emitter->characterHandler->Stats();
    if (kept.m_stats.Get() != stats)
        kept.m_stats = stats;
}

// The feel of hits.

bool DamageDetectedData::IsValid() const {
    ICharacterHandler* attacker = owner.Get();
    return attacker && !attacker->IsDestroyed() && m_stats && !m_stats->IsDead();
}

// Leaves the former owner's event before joining the new one, so calling this again for the same
// owner does not make each hit count twice.
void DamageSensor::SetOwner(ICharacterHandler& owner, Transform& metricsAnchor) {
    if (m_owner)
        m_owner->Stats().OnDamageFromSourceEvent.Remove(this, &DamageSensor::OnDamageFromSource);
    m_owner = &owner;
    m_metricsAnchor = &metricsAnchor;
    owner.Stats().OnDamageFromSourceEvent.Add(this, &DamageSensor::OnDamageFromSource);
}

void DamageSensor::OnDestroy() {
    Clear();
    if (m_owner)
        m_owner->Stats().OnDamageFromSourceEvent.Remove(this, &DamageSensor::OnDamageFromSource);
}

void DamageSensor::OnDamageFromSource(ICharacterHandler& attacker, float) {
    if (&attacker == m_owner.Get() || attacker.IsDestroyed() || !m_metricsAnchor)
        return;
    const Vector3 attackerRoot = attacker.Root().Position();
    if (!BlueZoneArea::PointIsInside(attackerRoot) || attacker.Stats().IsDead())
        return;
    const float sqrDistance = SqrDistance(m_metricsAnchor->Position(), attackerRoot);
    const float now = RealNow();
    DamageDetectedData& kept = m_damageDetected;
    // A nearer attacker holds its place only for a limited time after its recorded hit, and only
    // while alive. The kept distance is the one measured at that hit. An equal distance replaces
    // the record, so an attacker who hits again without either side moving refreshes its own time.
    if (kept.IsValid() && sqrDistance < kept.sqrMagToSource && now - kept.timeDetection <= k_keepNearerAttackerSeconds)
        return;
    kept.owner = &attacker;
    // The position kept is the head's, while the distance beside it was measured to the root.
    kept.positionSource = attacker.HeadBone().Position();
    kept.sqrMagToSource = sqrDistance;
    kept.timeDetection = now;
    kept.isChecked = false;
    kept.m_stats = &attacker.Stats();
}

// The hum of loot boxes.

bool LootBoxSoundDetectedSource::IsValid() const {
    return lootBox && !lootBox->IsOpened();
}

// For a missing or opened box the old distance stays as it was.
void LootBoxSoundDetectedSource::CalculateSqrDistance(const Transform& metricsAnchor) {
    if (IsValid())
        MeasureFrom(metricsAnchor.Position());
}

// Reads the box without testing it, so the caller must know that the record is valid.
void LootBoxSoundDetectedSource::MeasureFrom(Vector3 anchor) {
    sqrDistance = SqrDistance(anchor, lootBox->pointDestinationForAi().Position());
}

LootBoxSoundSensor::LootBoxSoundSensor(GameplayData& gameplayData)
    : m_gameplayData(&gameplayData),
      m_actualLootBoxes(gameplayData.ActualLootBoxes()),
      m_pool({.createFunc = [] { return std::make_unique<LootBoxSoundDetectedSource>(); },
              .actionOnRelease = [](LootBoxSoundDetectedSource& record) { record.Reset(); },
              .actionOnDestroy = [](LootBoxSoundDetectedSource& record) { record.Reset(); },
              .defaultCapacity = MAX_DETECTED_LOOT_BOX_SOUNDS}),
      m_achievableChecker(k_reachTargetsCapacity, k_boxReachRecheckDelay, false, false, 0) {
    m_detected.reserve(MAX_DETECTED_LOOT_BOX_SOUNDS);
    // Matches the most records a scan can hold at once.
    m_pool.Warmup(MAX_DETECTED_LOOT_BOX_SOUNDS);
    m_sortedLootBoxes.reserve(40);
    m_tempDistances.reserve(40);
}

void LootBoxSoundSensor::SetOwner(ICharacterHandler& owner, Transform& metricsAnchor) {
    m_owner = &owner;
    m_actorRoot = &owner.Root();
    m_metricsAnchor = &metricsAnchor;
}

bool LootBoxSoundSensor::IsActive() const {
    const ICharacterHandler* owner = m_owner.Get();
    return owner && owner->IsLocalActor() && owner->IsDynamicBot();
}

void LootBoxSoundSensor::Scan() {
    // These returns come before `Reset`, so a scan that cannot run leaves the previous results in
    // place.
    if (!IsActive() || !m_owner->Skydiving().SkydiveCompleted() || !m_owner->InputManager().InputAvailable() ||
        m_actualLootBoxes.empty() || !m_metricsAnchor)
        return;
    Reset();
    m_sortedLootBoxes.assign(m_actualLootBoxes.begin(), m_actualLootBoxes.end());
    SortBySqrDist(m_sortedLootBoxes, *m_metricsAnchor, m_tempDistances);
    for (const Ref<LootBox>& listed : m_sortedLootBoxes) {
        if (std::ssize(m_detected) >= MAX_DETECTED_LOOT_BOX_SOUNDS)
            break;
        LootBox* box = listed.Get();
        if (!box || box->IsOpened())
            continue;
        Transform& point = box->pointDestinationForAi();
        // The boxes are nearest first: past the edge of the safe area lie only farther ones.
        if (!BlueZoneArea::PointIsInside(point.Position()))
            break;
        // Reachability is asked last, only for a box that is due for a check and not reserved by
        // another character.
        if (!m_achievableChecker.IsReadyToNextCheck(point) ||
            !m_gameplayData->LootBoxIsNotReservedByOthers(box, *m_owner))
            continue;
        if (!m_achievableChecker.GetOrUpdateAchievable(m_actorRoot->Position(), point, false))
            continue;
        std::unique_ptr<LootBoxSoundDetectedSource> record = m_pool.Get();
        record->lootBox = box;
        record->CalculateSqrDistance(*m_metricsAnchor);
        m_detected.push_back(std::move(record));
    }
}

// Hands the records back one by one, and releasing resets them, so a pooled record does not hold
// on to its old box.
void LootBoxSoundSensor::Reset() {
    while (!m_detected.empty()) {
        m_pool.Release(std::move(m_detected.back()));
        m_detected.pop_back();
    }
}

// Records still listed are destroyed with the list rather than released into the pool just
// cleared.
void LootBoxSoundSensor::OnDestroy() {
    m_pool.Clear();
    m_detected.clear();
}

void LootBoxSoundSensor::SortBySqrDist(std::vector<Ref<LootBox>>& boxes, const Transform& metricsAnchor,
                                       std::vector<float>& distances) {
    if (boxes.size() < 2)
        return;
    // Distances are measured once per box up front, into a buffer the caller keeps between scans,
    // instead of at each comparison.
    distances.clear();
    for (const Ref<LootBox>& box : boxes)
        distances.push_back(GetSqrMagToEntity(box.Get(), metricsAnchor));
    VisualEntitySensor::InsertionSort(boxes, distances);
}

// Missing and opened boxes get the largest float, which sorts them behind the usable ones.
float LootBoxSoundSensor::GetSqrMagToEntity(const LootBox* box, const Transform& metricsAnchor) {
    if (!box || box->IsOpened())
        return std::numeric_limits<float>::max();
    return SqrDistance(metricsAnchor.Position(), box->pointDestinationForAi().Position());
}

} // namespace game
