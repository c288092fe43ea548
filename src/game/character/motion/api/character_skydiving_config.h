#pragma once

#include "game/core/prelude.h"
#include "platform/scene/layers.h"

namespace game {

/// How a character flies from the drop platform to the ground, in metres, seconds and degrees.
struct CharacterSkydivingConfig final : DataAsset {
    float speedGliderForward = 3.7f;
    float speedGliderBackward = 3.7f;
    float speedGliderHorizontal = 3.7f;
    float speedChangeRate = 10;
    float rotationSpeedY = 3.8f;
    float rotationSmoothingY = 30;
    /// A steady vertical speed, not an acceleration.
    float gravity = -6;

    // The sphere below the feet whose touch ends the flight.
    float groundCheckOffset = 0.18f;
    float groundCheckRadius = 0.2f;
    LayerMask groundLayers;

    void Describe(Fields& fields) override;
};

using ICharacterSkydivingConfig = const CharacterSkydivingConfig;

} // namespace game
