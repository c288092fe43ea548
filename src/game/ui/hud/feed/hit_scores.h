#pragma once

#include "game/core/pools/object_pool_extended.h"
#include "game/core/prelude.h"

namespace platform {
class Camera;
class Label;
} // namespace platform

namespace game {

class GameObjectPool;
class HitScoreDisplay;
class IDamageReceiver;
struct CharacterData;
enum class DamageType : uint8_t;

/// One number of a floating stack: it pops in, holds, then shrinks and fades, gives itself back and tells its stack.
/// The stack is found as an ancestor rather than through an event, for a subscription per hit would allocate.
class HitScoreTitle final : public Component {
public:
    HitScoreTitle& Bind(float damage, Color color, float delayFadeOut, float durationFadeOut, bool useSumDamage);
    void SetDrawing(bool drawing);
    void StopFadeOutProcessing() { m_phase = Phase::Idle; }
    bool IsProcessing() const { return m_phase != Phase::Idle; }
    std::string_view Text() const;
    /// Moves the animation on; the number steps itself each frame.
    void Advance(float seconds);

    static float EaseOutElastic(float x);
    static float EaseInBack(float x);

    void Describe(Fields& fields) override;

private:
    enum class Phase { Idle, PopIn, Hold, Fade };

    void OnDisable() override { StopFadeOutProcessing(); }
    void FrameStep() override { Advance(Time::Delta()); }
    void SetScale(float scale);

    Ref<Label> m_title;
    Phase m_phase = Phase::Idle;
    float m_phaseSeconds = 0;
    float m_delayFadeOut = 0;
    float m_durationFadeOut = 0;
};

/// The damage dealt to one character, floating at the latest hit: a few numbers, newest on top. Hits of one frame add
/// up into one number. When its last number has gone it frees itself and tells the display above it.
class HitScoreDisplay final : public Component {
public:
    HitScoreDisplay& Bind(int damageOwnerId, DamageType damageType, Vector3 hitPosition, float damage,
                          bool useSumDamage);
    float LatestShowedDamage() const { return m_latestShowedDamage; }
    std::span<const Ref<HitScoreTitle>> Titles() const { return m_hitScoreTitles; }
    /// Null when the camera is missing; z is the depth.
    std::optional<Vector3> GetScreenPointHitScoreDisplay() const;
    /// Follows the hit on screen; runs after every frame.
    void UpdateScreenPosition();
    /// A number of this stack has faded out.
    void OnDisableHitScoreTitle(HitScoreTitle& title);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void LateStep() override { UpdateScreenPosition(); }

    Ref<GameObjectPool> m_poolHitScoreTitle;
    float m_delayFadeOut = 0.7f;
    float m_durationFadeOut = 1.2f;
    Vector3 m_offsetScreenPosition{100, 0, 0};
    Color m_damageToCharacterArmorColor{0.4f, 0.75f, 1, 1};
    Color m_damageToCharacterHPColor = Color::White();
    Color m_damageToCharacterHeadColor{1, 0.85f, 0.2f, 1};
    Color m_damageToCharacterInSafeSpawnMode{0.6f, 0.6f, 0.6f, 1};

    Ref<CharacterData> m_localUserCharacterData;
    Ref<Camera> m_localUserCamera;
    int m_maxHitScoreDisplays = 5;
    Vector3 m_hitPosition{0, 0, 0};
    int m_damageOwnerId = -1;
    std::vector<Ref<HitScoreTitle>> m_hitScoreTitles;
    float m_latestShowedDamage = 0;
};

/// The record of one visible stack: whose it is and in which frame it was last hit.
struct HitScoreDisplayData {
    int16_t damageOwnerId = 0;
    Ref<HitScoreDisplay> hitDisplay;
    int64_t frameIndexReceivedHit = 0;

    void Reset() {
        hitDisplay = nullptr;
        damageOwnerId = -1;
        frameIndexReceivedHit = 0;
    }
    HitScoreDisplayData& Bind(int ownerId, HitScoreDisplay& display, int64_t frame) {
        damageOwnerId = static_cast<int16_t>(ownerId);
        hitDisplay = &display;
        frameIndexReceivedHit = frame;
        return *this;
    }
};

/// Floating damage numbers for the local player's hits on characters, one stack for each character hit.
class HitsScoresDisplay final : public Component {
public:
    static constexpr int k_recordsMadeAhead = 30;
    static constexpr int k_mostFreeRecords = 10000;
    static constexpr std::size_t k_expectedStacks = 50;

    HitsScoresDisplay();

    std::size_t ActiveCount() const { return m_activeHitScores.size(); }
    /// The stack of that character, or null.
    HitScoreDisplay* StackOf(int16_t damageOwnerId) const;
    void OnCurrentWeaponHit(IDamageReceiver& receiver);
    /// The stack of that character has gone.
    void OnDisableHitScoreDisplayTitle(int damageOwnerId, HitScoreDisplay& stack);

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<GameObjectPool> m_hitsScoresDisplaysPool;
    ObjectPoolExtended<HitScoreDisplayData> m_records;
    std::vector<std::unique_ptr<HitScoreDisplayData>> m_activeHitScores;
};

} // namespace game
