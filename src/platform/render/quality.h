#pragma once

#include "platform/base/enum_names.h"

namespace platform {

enum class ShadowQuality { Off, Hard, Soft };
ENUM_NAMES(ShadowQuality, Off, Hard, Soft);

/// What drawing may cost. None of it changes how the game plays.
struct Quality {
    /// The share of the screen's width and height at which cameras draw; the interface stays sharp.
    float renderScale = 1;
    /// 0, 2, 4 or 8.
    int msaaSamples = 0;
    ShadowQuality shadows = ShadowQuality::Soft;
    /// How far ahead of the camera shadows reach, in metres.
    float shadowDistance = 70;
    /// How many point lights shine at once, up to 4.
    int pixelLights = 2;
    /// 0 to 3: each step halves the distance at which small things are left out.
    int detailReduction = 0;
    /// Draws the simpler form of each model that has one. Those forms are loaded when the first frame is drawn with
    /// this set, and from then on with the objects that show them; a game that draws nothing never loads them.
    bool simplerModels = false;
    /// The side in metres of the squares of ground whose still meshes are merged into one draw call. A smaller one
    /// draws fewer triangles out of sight, in more draw calls.
    float batchSquare = 32;
    /// How many of the sharpest mipmap levels go unused.
    int textureReduction = 0;
    bool anisotropicFiltering = false;
};

} // namespace platform
