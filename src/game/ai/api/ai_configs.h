#pragma once

#include "game/core/prelude.h"

namespace game {

/// How quickly a bot turns its head and how readily it fires; blended between the beginner's and the normal preset.
struct AiDifficultyPresset {
    float NormalSightSpeedMultiplier = 0;
    float CombatSightSpeedMultiplier = 0;
    /// The bot fires only while its target's visible point lies within this many degrees of its forward.
    float MaxPermissibleAngleToTargetForFire = 0;
    float QueueFireDurationMultiplier = 0;

    /// Field by field, with `t` held to [0, 1].
    static AiDifficultyPresset Lerp(const AiDifficultyPresset& a, const AiDifficultyPresset& b, float t);

    void Describe(Fields& fields);
};

class IAiDifficultyConfig {
public:
    virtual const AiDifficultyPresset& Noob() const = 0;
    virtual const AiDifficultyPresset& Normal() const = 0;
    /// From 0 for a newcomer to 1, as the player's completed battles go from the lower bound to the upper. An upper
    /// bound of 0 always gives 0, and a negative one always 1.
    virtual float GetDifficultyFactor(int battles, int lowerBound, int upperBound) const = 0;
    virtual AiDifficultyPresset GetDifficultyPresset(float factor) const = 0;

protected:
    ~IAiDifficultyConfig() = default;
};

/// The two difficulty presets, `Game::Config().aiDifficultyConfig`.
struct AiDifficultyConfig final : DataAsset, IAiDifficultyConfig {
    AiDifficultyPresset noob;
    AiDifficultyPresset normal;

    const AiDifficultyPresset& Noob() const override { return noob; }
    const AiDifficultyPresset& Normal() const override { return normal; }
    float GetDifficultyFactor(int battles, int lowerBound, int upperBound) const override;
    AiDifficultyPresset GetDifficultyPresset(float factor) const override;

    void Describe(Fields& fields) override;
};

/// A bot's eyes: its view cone, how far it sees, and what stops its sight.
struct SightSensorSettings {
    /// Full widths of the cone, in degrees.
    float horizontalAngle = 120;
    float verticalAngle = 120;
    float viewDistance = 100;
    /// What hides characters, items and loot boxes.
    LayerMask environmentLayerMask;
    /// What hides a building piece; it leaves out the pieces' own layer, or a piece would hide itself.
    LayerMask toCheckBuildingModuleLayerMask;

    float HorizontalAngle() const { return horizontalAngle; }
    float VerticalAngle() const { return verticalAngle; }
    float ViewDistance() const { return viewDistance; }
    LayerMask EnvironmentLayerMask() const { return environmentLayerMask; }
    LayerMask ToCheckBuildingModuleLayerMask() const { return toCheckBuildingModuleLayerMask; }

    void Describe(Fields& fields);
};

struct HearingSensorSettings {
    float memoryDuration = 10;

    float MemoryDuration() const { return memoryDuration; }

    void Describe(Fields& fields);
};

class IAiSensorsConfig {
public:
    virtual const SightSensorSettings& SightSensor() const = 0;
    virtual const HearingSensorSettings& HearingSensor() const = 0;

protected:
    ~IAiSensorsConfig() = default;
};

/// The bots' senses, `Game::Config().aiSensorsConfig`.
struct AiSensorsConfig final : DataAsset, IAiSensorsConfig {
    SightSensorSettings sightSensor;
    HearingSensorSettings hearingSensor;

    const SightSensorSettings& SightSensor() const override { return sightSensor; }
    const HearingSensorSettings& HearingSensor() const override { return hearingSensor; }

    void Describe(Fields& fields) override;
};

} // namespace game
