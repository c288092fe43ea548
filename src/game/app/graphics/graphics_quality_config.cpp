/*
 * Ties the fields of a graphics preset to their names in the config data and finds the preset for
 * a quality level.
 */
#include "game/app/api/graphics_quality_config.h"

namespace game {

void GraphicsQualityPressetConfig::Describe(Fields& fields) {
    fields.Optional("resolutionScale", resolutionScale);
    fields.Optional("pixelLightCount", pixelLightCount);
    fields.Optional("antialiasingMSAA", antialiasingMSAA);
    fields.Optional("texturesQuality", texturesQuality);
    fields.Optional("texturesAnisotropicFiltering", texturesAnisotropicFiltering);
    fields.Optional("maximumLodLevel", maximumLodLevel);
    fields.Optional("simplerModels", simplerModels);
    fields.Optional("staticBatchSquare", staticBatchSquare);
    // The key is spelled as in the data and has to match it letter for letter, so correcting it
    // here alone would cut the value off.
    fields.Optional("stohasticTextureSampling", stohasticTextureSampling);
    fields.Optional("fxaaEnabled", fxaaEnabled);
    fields.Optional("dynamicBufferSize", dynamicBufferSize);
    fields.Optional("shadows", shadows);
    fields.Optional("shadowDistance", shadowDistance);
}

// Null means that the config has no preset for this level, which callers have to check. Otherwise
// the pointer leads into graphicsQualities and is good only while that entry stays there.
const GraphicsQualityPressetConfig*
GraphicsQualityConfig::TryGetQualityPressetOfQualityType(QualityType quality) const {
    const auto found = graphicsQualities.find(quality);
    return found == graphicsQualities.end() ? nullptr : &found->second;
}

} // namespace game
