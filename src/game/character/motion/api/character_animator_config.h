#pragma once

#include "game/core/prelude.h"

namespace game {

struct OverrideAnimatorConfig;

/// How fast a character's animation parameters follow what it does, in seconds unless said otherwise.
struct CharacterAnimatorConfig final : DataAsset {
    const OverrideAnimatorConfig* overrideAnimatorConfig = nullptr;
    float inputVectorDamp = 0.1f;
    float inputVectorDampSprint = 0.04f;
    float inputVectorDampSkydive = 0.25f;
    float crouchToggleDamp = 0.1f;
    float aimPoseDamp = 0.3f;
    float exitRelaxedAimPoseDamp = 0.04f;
    // Rates, per second.
    float jogToSprintDamp = 16;
    float sprintToJogDamp = 10;
    float sprintWeight = 0.5f;
    /// The share of the input's angle by which a sprinter leans into it.
    float sprintDirectionWeight = 0.5f;
    float jogSpeedMultiplier = 1;
    float sprintSpeedMultiplier = 1;

    void Describe(Fields& fields) override;
};

using ICharacterAnimatorConfig = const CharacterAnimatorConfig;

} // namespace game
