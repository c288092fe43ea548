#pragma once

#include <span>

#include "platform/render/internal/render_target.h"
#include "platform/render/lighting.h"
#include "platform/render/view.h"

namespace platform::gl {

/// The uniform block of assets/shaders/view.glsl, in its std140 layout.
struct ViewUniforms {
    static constexpr int k_maxLights = 4;

    Matrix4 viewProjection;
    Matrix4 worldToShadow;
    Vector3 eye;
    float time = 0;
    Vector3 toSun;
    float shadowTexel = 0;
    Color sunColor;
    Color skyAmbient;
    Color groundAmbient;
    Color zenithColor;
    Color horizonColor;
    Color cloudColor;
    float cloudCover = 0;
    float fogStart = 0;
    float fogPerMetre = 0;
    float shadowOffset = 0;
    Vector2 pixelSize;
    alignas(8) int lightCount = 0;
    alignas(16) std::array<Vector4, k_maxLights> lightPositions;
    std::array<Color, k_maxLights> lightColors;

    void SetLighting(const Lighting& lighting);
    /// Takes up to `most` of the lights that reach into the view, the nearest first.
    void SetLights(std::span<PointLight* const> lights, int most);
};

} // namespace platform::gl
