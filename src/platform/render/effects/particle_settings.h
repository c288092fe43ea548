#pragma once

#include <vector>

#include "platform/base/enum_names.h"
#include "platform/base/random.h"
#include "platform/math/color.h"
#include "platform/math/curve.h"
#include "platform/model/mesh.h"

namespace platform {

/// A number picked anew for each particle; written `2` or `[1, 3]`.
struct Spread {
    float min = 0;
    float max = min;

    float Pick(Random& random) const { return random.Range(min, max); }
};

template <>
struct Codec<Spread> {
    static void Read(Spread& spread, const Node& node, const ReadContext& context);
};

enum class EmitterShape {
    Cone,   ///< From a disc, along +Z, fanned out by up to `angle`.
    Sphere, ///< From within a ball, outwards.
    Circle, ///< From a ring in the XY plane, outwards.
    Box,    ///< From within a box, along +Z.
};
ENUM_NAMES(EmitterShape, Cone, Sphere, Circle, Box);

enum class ParticleFacing {
    Camera,
    Velocity, ///< The texture's width lies along the motion, and grows with `stretch`.
    Emitter,  ///< Flat in the emitter's XY plane.
};
ENUM_NAMES(ParticleFacing, Camera, Velocity, Emitter);

/// What a `ParticleSystem` emits. Lengths follow the scale of its object, so that one effect serves world and menus.
struct ParticleSettings {
    /// Seconds of emission, or of one round of it.
    float duration = 1;
    float delay = 0;
    bool loop = false;
    bool playOnEnable = true;
    /// Starts a loop as if it had been running for a while.
    bool prewarm = false;
    bool unscaledTime = false;
    /// Particles stay where they were born, in place of moving with the emitter.
    bool worldSpace = false;

    /// Particles a second, and at the start of each round.
    float rate = 0;
    int burst = 0;
    int maxParticles = 256;

    EmitterShape shape = EmitterShape::Cone;
    float radius = 0;
    float angle = 25;
    Vector3 box = Vector3::One();

    Spread lifetime{1};
    Spread speed{0};
    Spread size{0.2f};
    /// Degrees, and degrees a second.
    Spread rotation{0};
    Spread spin{0};
    /// Metres a second squared; negative rises.
    float gravity = 0;
    /// How fast the starting speed dies away, per second.
    float drag = 0;

    Color color;
    /// Each particle is also tinted by one of these.
    std::vector<Color> palette;
    std::vector<Color> colorOverLife;
    Curve sizeOverLife = Curve::Constant(1);

    ParticleFacing facing = ParticleFacing::Camera;
    /// Width over height.
    float aspect = 1;
    /// Seconds of its motion that a particle is drawn out by.
    float stretch = 0.03f;
    /// Tumbles in place of the flat picture: debris.
    const Mesh* mesh = nullptr;

    void Describe(Fields& fields);
};

} // namespace platform
