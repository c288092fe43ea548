#pragma once

#include <optional>

#include "game/ai/api/achievable_checker.h"
#include "game/ai/api/heard_sources.h"
#include "game/core/pools/object_pool_extended.h"

namespace game {

struct CharacterData;
class GameplayData;
class ICharacterHandler;
class ICharacterStats;
class IGameMode;
class LootBox;

/// The loudest sound worth a bot's attention, with the character that made it.
struct HeardDetectedSource {
    Ref<ICharacterHandler> characterOwner;
    /// A little above where the sound was.
    Vector3 position;
    float listenedVolume = 0;
    /// Real time since start-up.
    float detectedTime = 0;
    HeardSourcePriorityCategory priorityCategory = HeardSourcePriorityCategory::Danger;
    /// Perception has taken it into its memory since it was last bound.
    bool isChecked = false;
    Ref<ICharacterStats> m_stats;

    bool IsValid() const;
    void Reset() { *this = {}; }
};

/// A bot's ear, on every character. Every sound marked for bots reaches every ear through `Register`; the ear of a
/// live bot that this client drives keeps the loudest one from a character it may fight.
class HearingSensor final : public Component {
public:
    static constexpr Vector3 k_offsetPos{0, 0.5f, 0};

    static void Register(const HeardSource& sound);
    void SetOwner(ICharacterHandler& owner, Transform& metricsAnchor);
    bool IsSoundInterested(Team sourceTeam) const;
    static float GetListenedVolume(Vector3 earPosition, Vector3 soundPosition, float volume, float minDistance,
                                   float maxDistance);
    bool OwnerStateIsValid() const;

    HeardDetectedSource& DangerDetectedSource() { return m_dangerDetectedSource; }
    void Clear() { m_dangerDetectedSource.Reset(); }
    static void ReleaseData(HeardDetectedSource& record) { record.Reset(); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    /// What is the same about one sound for every ear: the first ear that needs a fact asks, and the others read it.
    struct SoundFacts {
        std::optional<bool> insideSafeArea;
        /// The sound's maker, as the table last asked tells it.
        CharacterData* EmitterIn(GameplayData* table, int ownerId);

    private:
        GameplayData* emitterTable = nullptr;
        std::optional<CharacterData*> emitter;
    };

    void OnDetectSound(const HeardSource& sound, SoundFacts& facts);

    Ref<ICharacterHandler> m_owner;
    Ref<Transform> m_metricsAnchor;
    int16_t m_ownerId = -2;
    IGameMode* m_cgm = nullptr;
    GameplayData* m_charactersDataLookupTable = nullptr;
    HeardDetectedSource m_dangerDetectedSource;
};

/// The latest attacker of a bot.
struct DamageDetectedData {
    Ref<ICharacterHandler> owner;
    /// From the bot's metrics anchor to the attacker at the time of the hit.
    float sqrMagToSource = std::numeric_limits<float>::max();
    /// The attacker's head then.
    Vector3 positionSource;
    float timeDetection = 0;
    bool isChecked = false;
    Ref<ICharacterStats> m_stats;

    bool IsValid() const;
    void Reset() { *this = {}; }
};

/// Feels the hits on its own character and remembers who struck.
class DamageSensor final : public Component {
public:
    static constexpr float k_keepNearerAttackerSeconds = 3;

    void SetOwner(ICharacterHandler& owner, Transform& metricsAnchor);
    DamageDetectedData& DamageDetected() { return m_damageDetected; }
    void Clear() { m_damageDetected.Reset(); }
    static void ReleaseData(DamageDetectedData& record) { record.Reset(); }

private:
    void OnDestroy() override;
    void OnDamageFromSource(ICharacterHandler& attacker, float damage);

    Ref<ICharacterHandler> m_owner;
    Ref<Transform> m_metricsAnchor;
    DamageDetectedData m_damageDetected;
};

/// A loot box that a bot hears and may go for.
struct LootBoxSoundDetectedSource final : Tracked {
    Ref<LootBox> lootBox;
    float sqrDistance = std::numeric_limits<float>::max();

    bool IsValid() const;
    void CalculateSqrDistance(const Transform& metricsAnchor);
    /// The same for a record known to be valid, from the anchor's position.
    void MeasureFrom(Vector3 anchor);
    void Reset() {
        lootBox = nullptr;
        sqrDistance = std::numeric_limits<float>::max();
    }
};

/// The nearest unopened boxes of the match that a bot may go for: inside the safe area, not taken by another bot, and
/// within reach on foot. It stands for hearing their hum; no loudness applies.
class LootBoxSoundSensor {
public:
    static constexpr int MAX_DETECTED_LOOT_BOX_SOUNDS = 20;
    using Records = std::vector<std::unique_ptr<LootBoxSoundDetectedSource>>;

    explicit LootBoxSoundSensor(GameplayData& gameplayData);

    void SetOwner(ICharacterHandler& owner, Transform& metricsAnchor);
    bool IsActive() const;
    void Scan();
    void Reset();
    void OnDestroy();
    const Records& DetectedLootBoxes() const { return m_detected; }

    static void SortBySqrDist(std::vector<Ref<LootBox>>& boxes, const Transform& metricsAnchor,
                              std::vector<float>& distances);
    static float GetSqrMagToEntity(const LootBox* box, const Transform& metricsAnchor);

private:
    Ref<ICharacterHandler> m_owner;
    Ref<Transform> m_actorRoot;
    Ref<Transform> m_metricsAnchor;
    GameplayData* m_gameplayData;
    const std::vector<Ref<LootBox>>& m_actualLootBoxes;
    /// The match's boxes, reordered for this bot; the registry's own list is not ours to shuffle.
    std::vector<Ref<LootBox>> m_sortedLootBoxes;
    Records m_detected;
    ObjectPoolExtended<LootBoxSoundDetectedSource> m_pool;
    AchievableChecker m_achievableChecker;
    std::vector<float> m_tempDistances;
};

} // namespace game
