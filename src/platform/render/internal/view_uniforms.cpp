/*
 * Fills the parts of the view's uniform block that come from the lighting and the point lights.
 * SetLights culls with viewProjection and sorts by distance to eye, so both must be set before it
 * is called.
 */
#include "platform/render/internal/view_uniforms.h"

#include "platform/scene/game_object.h"

namespace platform::gl {

void ViewUniforms::SetLighting(const Lighting& lighting) {
    toSun = lighting.SunRotation() * Vector3::Back();
    sunColor = lighting.sunColor;
    skyAmbient = lighting.skyAmbient;
    groundAmbient = lighting.groundAmbient;
    zenithColor = lighting.zenithColor;
    horizonColor = lighting.horizonColor;
    cloudColor = lighting.cloudColor;
    cloudCover = lighting.cloudCover;
    fogStart = lighting.fogStart;
    // The lower limit of 1 avoids dividing by zero or a negative range. An infinite fogEnd gives
    // 0, hence no fog.
    fogPerMetre = 1 / std::max(lighting.fogEnd - lighting.fogStart, 1.0f);
}

void ViewUniforms::SetLights(std::span<PointLight* const> lights, int most) {
    const Frustum frustum(viewProjection);
    std::vector<const PointLight*> seen;
    for (const PointLight* light : lights)
        if (light->range > 0 && frustum.Intersects({light->Object().Position(), Vector3::One() * light->range}))
            seen.push_back(light);
    std::ranges::stable_sort(seen, {},
                             [&](const PointLight* light) { return SqrDistance(light->Object().Position(), eye); });

    // Entries from lightCount on keep their old values, so readers must stop there.
    lightCount = std::min({int(seen.size()), most, k_maxLights});
    for (int i = 0; i < lightCount; ++i) {
        const Vector3 position = seen[i]->Object().Position();
        // The fourth component is the inverse squared range: 0.04 for a range of 5.
        lightPositions[i] = {position.x, position.y, position.z, 1 / Square(seen[i]->range)};
        lightColors[i] = seen[i]->color * seen[i]->intensity;
    }
}

} // namespace platform::gl
