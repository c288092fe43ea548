#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace platform {

/// Sun, sky and fog. A surface shows its colour times the sum of ambient light and sunlight.
struct Lighting {
    /// Where the sunlight points: degrees below the horizon, and degrees to the right of +Z.
    float sunPitch = 48;
    float sunYaw = 35;
    Color sunColor{0.52f, 0.41f, 0.17f};
    Color skyAmbient{0.58f, 0.65f, 0.82f};
    Color groundAmbient{0.58f, 0.57f, 0.66f};
    Color zenithColor{0.16f, 0.47f, 0.93f};
    /// Also the colour of the fog.
    Color horizonColor{0.74f, 0.89f, 0.99f};
    Color cloudColor{1, 0.99f, 0.96f};
    float cloudCover = 0.45f;
    float fogStart = 70;
    float fogEnd = 1400;

    /// Bright, even and without fog: for menus and portraits.
    static Lighting Studio();

    Quaternion SunRotation() const { return Quaternion::Euler(sunPitch, sunYaw, 0); }
    void Describe(Fields& fields);
};

/// Gives a scene its lighting. The one enabled last holds, so a level's replaces the lobby's while it is loaded.
class Environment final : public Component {
public:
    Lighting lighting;

    void Describe(Fields& fields) override { lighting.Describe(fields); }

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// A light without shadows, for flashes and glows. Only those nearest to the camera shine.
class PointLight final : public Component {
public:
    Color color{1, 0.8f, 0.45f};
    float intensity = 1;
    float range = 5;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
