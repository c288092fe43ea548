/*
 * Declares the component that computes the aim assist, and the state it keeps. The target and hit
 * point come from the fixed update, and the lock is built up from them in the normal update. The
 * getters return the latest results without computing anything, and Bind must come before the
 * updates, which read the character.
 */
#pragma once

#include "game/character/combat/aiming/aim_detector.h"

namespace game {

struct CharacterAimingConfig;

/// Pulls the view towards a target, while the player's own input shifts the aim across it.
class AimAssist final : public Component, public IAimAssist {
public:
    IAimDetector* DetectedAimTarget() const override { return m_target.Get(); }
    Vector2 AssistVector() const override { return m_lock.assist; }
    float StaticDirectionInfluenceFactor() const override { return m_lock.pullFactor; }
    bool EnabledForBot() const override { return m_isEnabledForBot; }
    void SetEnabledForBot(bool enable) override { m_isEnabledForBot = enable; }

    void Bind(ICharacterHandler& character) override { m_character = &character; }
    void OnFixedUpdate() override;
    void OnUpdate() override;

private:
    /// All that belongs to one stay on one target.
    struct Lock {
        Ref<AimDetector> target;
        float age = 0;
        // The strength of the pull as a share of its limit, from 0 to 1; it also scales new input.
        float pullFactor = 0;
        // Empty until the pull begins, so that a pitch of 0 still counts as stored.
        std::optional<float> initialPitch;
        Vector2 inputInfluence;
        Vector2 rawInput;
        Vector2 smoothedInput;
        Vector2 inputPart;
        // Blend factor for a shrinking sideways shift; it grows while the shift shrinks.
        float catchUpRate = 0;
        Vector2 assist;
    };

    const CharacterAimingConfig& Config() const;
    bool IsWanted() const;
    bool IsValidToProcessing() const;
    AimDetector* FindTarget();
    Vector2 AnglesToTarget() const;
    float HeightOnCapsule() const;
    float EdgeRatio(float height) const;
    void AccumulateInput();
    void FollowInput(Vector2 multipliers);

    Ref<ICharacterHandler> m_character;
    Ref<AimDetector> m_target;
    // Written by FindTarget before its check for cover, so it belongs to a target only while
    // m_target is set.
    Vector3 m_hitPoint;
    Lock m_lock;
    bool m_isEnabledForBot = false;
};

} // namespace game
