#pragma once

#include "game/core/prelude.h"
#include "game/core/singleton.h"

#include "platform/model/mesh.h"

namespace platform {
class AudioSource;
class MeshRenderer;
} // namespace platform

namespace game {

class CountdownTimerNetwork;
struct CharacterData;

/// One step of the zone's shrinking.
struct ReductionStage {
    /// The radius at its end.
    float targetScale = 6;
    /// Seconds of waiting before it shrinks.
    float delayScaling = 30;
    /// Seconds of shrinking.
    float durationScaling = 3;
    float damageEveryTick = 1;
    /// Seconds between two ticks of damage outside; above 0.
    float damageTickDuration = 1;

    void Describe(Fields& fields);
};

/// The battle royale's safe circle. It waits at full size while the players gather, then shrinks stage by stage towards
/// centres that every client draws alike from the room's seed, and hurts those outside it. Nothing of it travels over
/// the network: each client times it from the shared match countdown and hurts only the characters it drives.
/// Its radius is its object's x scale, and its centre its position.
class BlueZoneArea final : public Component {
public:
    static Ref<BlueZoneArea>& Instance() { return Singleton<BlueZoneArea>::Get(); }

    // What the bots ask about the safe area; without a zone, everything is safe.
    static bool Exists() { return Instance(); }
    /// The zero vector without a zone.
    static Vector3 OriginArea();
    /// Horizontally, with a floor of 12 m on the radius.
    static bool PointIsInside(Vector3 point);
    /// The live radius; 0 without a zone.
    static float Radius();
    /// How many stages have begun since the zone last started; 0 without a zone.
    static int StagesBegun();

    void ResetZone();
    void StartZone();
    void StartAreaReductionProcessing();
    void StopAreaReductionProcessing();
    void PlaySfxReductionOfAreaCountdown();
    void StopSfxEffectReductionOfAreaProcessing();
    void CheckAndApplyDamageToLocalCharacter(CharacterData& character);
    void StartDamageLocalCharacterProcessing(CharacterData& character);
    void StopDamageLocalCharacterProcessing(const CharacterData& character);
    void GenerateRandomTargetPoints();
    /// Uniform over the disc; every client gets the same point from the same seed.
    static Vector2 GetRandomPointOnCircle(float radius, uint8_t seed);
    void UpdatePulseUvYAspectRatio();

    /// The current stage, or none before the first.
    const ReductionStage* CurrentStage() const;
    const std::vector<Vector3>& TargetPoints() const { return m_targetPoints; }
    float CurrentRadius() const;
    /// The seed of the first stage: the room's, moved on by the round.
    static uint8_t BaseSeed(std::optional<uint8_t> roomSeed, int round);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FrameStep() override;

    void HookMatch();
    void FollowTimers();
    void Unhook();
    void SetRadius(float radius);
    bool IsInside(Vector3 point) const;
    void StopAllSequences();

    Sequence AreaReduction();
    Sequence WaitBeforeStage(ReductionStage stage);
    Sequence Shrink(ReductionStage stage, Vector3 target);
    Sequence CountdownSounds();
    Sequence DamageScan();
    Sequence DamageCharacter(Ref<CharacterData> character);

    void UpdateWallSound();
    void UpdateInsideFlag() const;

    Ref<MeshRenderer> m_areaRenderer;
    Ref<AudioSource> m_sfxSourceEnergyField;
    Ref<Transform> m_sfxRotationY;
    std::string m_sfxReductionName = "blue_area_reduction_signal";
    float m_initialScale = 86;
    float m_firstStageRandomPosMultRadius = 0.8f;
    std::vector<ReductionStage> m_reductionStages;

    Vector3 m_startPosition;
    int m_currentStage = -1;
    std::vector<Vector3> m_targetPoints;
    std::unordered_map<int16_t, SequenceHandle> m_damageByCharacter;
    SequenceHandle m_reduction;
    SequenceHandle m_countdown;
    SequenceHandle m_scan;
    float m_lastShaderValue = 0;
    std::unique_ptr<platform::Mesh> m_wallMesh;
    Ref<CountdownTimerNetwork> m_matchTimer;
    Ref<CountdownTimerNetwork> m_preparingTimer;
    bool m_isHooked = false;
};

} // namespace game
