/*
 * Names the fields of lighting and point lights for reading and writing, and enters enabled
 * components in the lists of the Graphics service. Those lists hold plain pointers, so OnDisable
 * must take out what OnEnable put in.
 */
#include "platform/render/lighting.h"

#include "platform/render/graphics.h"
#include "platform/scene/world.h"

namespace platform {

Lighting Lighting::Studio() {
    // Fields that are not named here, such as the sky's colours, keep their defaults.
    return {.sunPitch = 32,
            .sunYaw = 30,
            .sunColor{0.42f, 0.35f, 0.20f},
            .skyAmbient{0.68f, 0.72f, 0.84f},
            .groundAmbient{0.56f, 0.56f, 0.68f},
            .fogEnd = k_infinity};
}

void Lighting::Describe(Fields& fields) {
    fields.Optional("sunPitch", sunPitch);
    fields.Optional("sunYaw", sunYaw);
    fields.Optional("sunColor", sunColor);
    fields.Optional("skyAmbient", skyAmbient);
    fields.Optional("groundAmbient", groundAmbient);
    fields.Optional("zenithColor", zenithColor);
    fields.Optional("horizonColor", horizonColor);
    fields.Optional("cloudColor", cloudColor);
    fields.Optional("cloudCover", cloudCover);
    fields.Optional("fogStart", fogStart);
    fields.Optional("fogEnd", fogEnd);
}

void Environment::OnEnable() {
    Service<Graphics>().m_environments.push_back(this);
}

void Environment::OnDisable() {
    // Removes this one wherever it stands, and the order of the others remains, so the one enabled
    // last among them comes to hold.
    std::erase(Service<Graphics>().m_environments, this);
}

void PointLight::Describe(Fields& fields) {
    fields.Optional("color", color);
    fields.Optional("intensity", intensity);
    fields.Optional("range", range);
}

void PointLight::OnEnable() {
    Service<Graphics>().m_lights.push_back(this);
}

void PointLight::OnDisable() {
    std::erase(Service<Graphics>().m_lights, this);
}

} // namespace platform
