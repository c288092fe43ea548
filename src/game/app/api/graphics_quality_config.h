#pragma once

#include "game/core/prelude.h"
#include "platform/render/quality.h"

namespace game {

enum class QualityType { VeryLow, Low, Medium, High, Ultra };
ENUM_NAMES(QualityType, VeryLow, Low, Medium, High, Ultra);

enum class MSAAPresset { Off, X2, X4, X8 };
ENUM_NAMES(MSAAPresset, Off, X2, X4, X8);

/// How many mipmap levels are dropped.
enum class TextureQuality { FullRes, HalfRes, QuarterRes, EighthRes };
ENUM_NAMES(TextureQuality, FullRes, HalfRes, QuarterRes, EighthRes);

struct GraphicsQualityPressetConfig {
    QualityType resolutionScale = QualityType::Medium;
    int pixelLightCount = 0;
    MSAAPresset antialiasingMSAA = MSAAPresset::Off;
    TextureQuality texturesQuality = TextureQuality::FullRes;
    bool texturesAnisotropicFiltering = false;
    int maximumLodLevel = 0;
    /// Draws the simpler form of the models that have one: people, gliders, what they hold and the ground.
    bool simplerModels = false;
    /// The side in metres of the squares in which still meshes are merged: smaller, fewer triangles and more draw
    /// calls.
    float staticBatchSquare = 32;
    bool stohasticTextureSampling = false;
    bool fxaaEnabled = false;
    /// The share of the screen's width and height at which the match is drawn.
    float dynamicBufferSize = 1;
    ShadowQuality shadows = ShadowQuality::Off;
    float shadowDistance = 70;

    void Describe(Fields& fields);
};

struct GraphicsQualityConfig final : DataAsset {
    std::map<QualityType, GraphicsQualityPressetConfig> graphicsQualities;

    const GraphicsQualityPressetConfig* TryGetQualityPressetOfQualityType(QualityType quality) const;
    void Describe(Fields& fields) override { fields.Required("graphicsQualities", graphicsQualities); }
};

using IGraphicsQualityConfig = const GraphicsQualityConfig;
using IGraphicsQualityPressetConfig = const GraphicsQualityPressetConfig;

} // namespace game
