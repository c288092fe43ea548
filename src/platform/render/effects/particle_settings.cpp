/*
 * Reads the ends of a spread and binds an emitter's settings to their names, with a limit on the
 * rate.
 */
#include "platform/render/effects/particle_settings.h"

#include "platform/assets/fields.h"

namespace platform {
namespace {

// EmitUntil takes one pass for each particle that is due, even beyond maxParticles, so the rate
// bounds the work of a step: at 10000, a step of 0.02 seconds takes 200 passes.
constexpr float k_highestRate = 10000;

} // namespace

void Codec<Spread>::Read(Spread& spread, const Node& node, const ReadContext& context) {
    const auto ends = ReadValue<Vector2>(node, context);
    // The ends keep the order in which they were read: [1, 3] gives a min of 1 and a max of 3.
    spread = {ends.x, ends.y};
}

void ParticleSettings::Describe(Fields& fields) {
    fields.Optional("duration", duration);
    fields.Optional("delay", delay);
    fields.Optional("loop", loop);
    fields.Optional("playOnEnable", playOnEnable);
    fields.Optional("prewarm", prewarm);
    fields.Optional("unscaledTime", unscaledTime);
    fields.Optional("worldSpace", worldSpace);
    fields.Optional("rate", rate);
    fields.Optional("burst", burst);
    fields.Optional("maxParticles", maxParticles);
    fields.Optional("shape", shape);
    fields.Optional("radius", radius);
    fields.Optional("angle", angle);
    fields.Optional("box", box);
    fields.Optional("lifetime", lifetime);
    fields.Optional("speed", speed);
    fields.Optional("size", size);
    fields.Optional("rotation", rotation);
    fields.Optional("spin", spin);
    fields.Optional("gravity", gravity);
    fields.Optional("drag", drag);
    fields.Optional("color", color);
    fields.Optional("palette", palette);
    fields.Optional("colorOverLife", colorOverLife);
    fields.Optional("sizeOverLife", sizeOverLife);
    fields.Optional("facing", facing);
    fields.Optional("aspect", aspect);
    fields.Optional("stretch", stretch);
    fields.Optional("mesh", mesh);
    // The check follows the fields because it needs the rate that was read. A rate of 0 passes and
    // leaves only the bursts.
    fields.Check(rate >= 0 && rate <= k_highestRate, "the rate must be from 0 to 10000");
}

} // namespace platform
