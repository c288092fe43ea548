/*
 * Emits particles by a clock and turns them into quads or mesh copies when a view is drawn.
 * LateStep, or Simulate by hand, leads to Advance, which ages the particles, drops the expired
 * ones and lets EmitUntil add what has come due. A particle stores only what was picked at its
 * birth and its age; MomentOf works out the rest, for WorldBounds and Build alike. Restart sets
 * the clock and the two times of the next emission, which EmitUntil then moves on together.
 */
#include "platform/render/effects/particle_system.h"

#include "platform/scene/world.h"

namespace platform {
namespace {

// Without this floor, a looping system with a duration of 0 would never leave the burst loop in
// EmitUntil, as the time of the next burst would stand still.
constexpr float k_shortestRound = 0.01f;
// Unequal shares turn a mesh about all three axes: an angle of 100 becomes 100, 70 and 40 degrees.
constexpr Vector3 k_tumbleAxes{1, 0.7f, 0.4f};

/// Effects draw on a generator of their own, so that adding one never changes how a seeded match goes.
struct ParticleSeeds {
    Random random{1};
};

template <typename Visit>
void ForEachSystem(GameObject& root, const Visit& visit) {
    root.ForEachObject([&](GameObject& object) { object.ForEach<ParticleSystem>(visit); }, Inactive::Skip);
}

// The X axis stands for the whole scale: an object scaled by 2 gives 2. Under an uneven scale, Y
// and Z do not count here.
float ScaleOf(const Matrix4& matrix) {
    return matrix.columns[0].XYZ().Length();
}

} // namespace

void ParticleSystem::Describe(Fields& fields) {
    EffectRenderer::Describe(fields);
    settings.Describe(fields);
}

void ParticleSystem::Play() {
    ForEachSystem(Object(), [](ParticleSystem& system) { system.Restart(); });
}

void ParticleSystem::StopEmitting() {
    ForEachSystem(Object(), [](ParticleSystem& system) { system.m_emitting = false; });
}

void ParticleSystem::Clear() {
    ForEachSystem(Object(), [](ParticleSystem& system) { system.m_particles.clear(); });
}

void ParticleSystem::StopAndClear() {
    StopEmitting();
    Clear();
}

void ParticleSystem::Simulate(float seconds) {
    ForEachSystem(Object(), [=](ParticleSystem& system) {
        // Keeps LateStep from adding the frame's time on top of the time given here. Restart
        // clears it again.
        system.m_steppedByHand = true;
        system.Advance(seconds);
    });
}

bool ParticleSystem::IsAlive() const {
    bool alive = false;
    ForEachSystem(Object(),
                  [&](const ParticleSystem& system) { alive |= system.m_emitting || !system.m_particles.empty(); });
    return alive;
}

void ParticleSystem::OnEnable() {
    EffectRenderer::OnEnable();
    // The shared generator gives one seed for each enabling. After that the system picks from its
    // own, so its sequence does not depend on how often others pick in between.
    m_random = Random(Service<ParticleSeeds>().random.NextBits());
    if (settings.playOnEnable)
        Restart();
}

void ParticleSystem::OnDisable() {
    EffectRenderer::OnDisable();
    // A system enabled again without playOnEnable is thus idle and empty. Clearing the list keeps
    // its memory for the next use.
    m_emitting = false;
    m_particles.clear();
}

void ParticleSystem::LateStep() {
    // Time runs on after emission has ended, until the last particle has expired.
    if (!m_steppedByHand && (m_emitting || !m_particles.empty()))
        Advance(settings.unscaledTime ? Time::UnscaledDelta() : Time::Delta());
}

void ParticleSystem::Restart() {
    // Nothing is born before the next step: callers place and tint an effect after they have switched it on.
    m_emitting = IsActiveAndEnabled();
    m_steppedByHand = false;
    // With a delay of 2 the clock starts at -2, and nothing is due until it reaches 0. A prewarmed
    // loop ignores the delay: with a longest lifetime of 3 it starts at 3, and the first step
    // makes up for the emissions since 0, each at the age it would have by now.
    m_clock = settings.loop && settings.prewarm ? settings.lifetime.max : -settings.delay;
    m_nextBurst = 0;
    m_nextSingle = 0;
}

// Ageing comes first because new particles are born with their age at the end of the step, and
// would otherwise be aged twice.
void ParticleSystem::Advance(float seconds) {
    for (Particle& particle : m_particles)
        particle.age += seconds;
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (m_emitting)
        EmitUntil(m_clock + seconds);
}

void ParticleSystem::EmitUntil(float clock) {
    const float round = std::max(settings.duration, k_shortestRound);
    // Without a loop the end of the round is excluded: with a duration of 1 the burst at 0 is due,
    // and the next, at 1, is not.
    const auto isDue = [&](float time) { return time <= clock && (settings.loop || time < round); };

    // A new system's first burst gets its room at once, where doubling its list allocated for each size on the way.
    if (m_particles.capacity() == 0 && settings.burst > 0 && isDue(m_nextBurst))
        m_particles.reserve(std::size_t(std::max(0, std::min(settings.burst, settings.maxParticles))));
    // A burst starts at age 0, so that even the briefest flash is seen on the longest frame.
    for (; isDue(m_nextBurst); m_nextBurst += round)
        for (int i = 0; i < settings.burst; ++i)
            Emit(std::max(m_clock - m_nextBurst, 0.0f));
    // A long step spreads its particles out: at a rate of 10, a step from 0 to 0.25 emits for 0,
    // 0.1 and 0.2, at the ages 0.25, 0.15 and 0.05.
    for (; settings.rate > 0 && isDue(m_nextSingle); m_nextSingle += 1 / settings.rate)
        Emit(clock - m_nextSingle);

    // With no rate, a single round is over once the clock reaches 0, since its burst has then been
    // emitted. During a delay the clock is negative, which keeps emission on.
    m_emitting = settings.loop || clock < (settings.rate > 0 ? round : 0);
    // Counting from the present keeps a loop precise however long it runs.
    const float elapsed = settings.loop ? std::max(clock, 0.0f) : 0;
    // The clock and the next times move back by the same amount, so the gaps between them stay: a
    // clock of 5 and a next burst at 5.5 become 0 and 0.5.
    m_clock = clock - elapsed;
    m_nextBurst -= elapsed;
    // With no rate, nothing moves this time forward. Moving it back would pile up overdue
    // particles that all appear at once when a rate is set.
    m_nextSingle -= settings.rate > 0 ? elapsed : 0;
}

void ParticleSystem::Emit(float age) {
    const float lifetime = settings.lifetime.Pick(m_random);
    // A particle that is refused is lost, not put off, as EmitUntil moves its times on regardless.
    if (age >= lifetime || ParticleCount() >= settings.maxParticles)
        return;

    const Ray launch = PickLaunch();
    // In world space the emitter's present transform is applied once, here; otherwise MomentOf
    // applies the current one each time. Both go by the same setting, so it must not change while
    // particles live.
    const Matrix4 space = settings.worldSpace ? Object().LocalToWorld() : Matrix4();
    m_particles.push_back({
        .origin = space.TransformPoint(launch.origin),
        .velocity = space.TransformVector(launch.direction * settings.speed.Pick(m_random)),
        .color = settings.palette.empty() ? settings.color : settings.color * m_random.Pick(settings.palette),
        .age = age,
        .lifetime = lifetime,
        .size = settings.size.Pick(m_random),
        .rotation = settings.rotation.Pick(m_random),
        .spin = settings.spin.Pick(m_random),
    });
}

Ray ParticleSystem::PickLaunch() {
    const Vector2 disc = InsideUnitCircle(m_random);
    const Vector3 flat{disc.x, disc.y, 0};
    switch (settings.shape) {
    case EmitterShape::Cone: {
        // The distance from the centre sets the tilt: with an angle of 25, a point halfway out
        // leans by 12.5 degrees. A radius of 0 gathers the origins in one point but keeps the fan.
        const float tilt = settings.angle * k_degreesToRadians * flat.Length();
        return {flat * settings.radius, (flat.Normalized() * std::sin(tilt)).WithZ(std::cos(tilt))};
    }
    case EmitterShape::Sphere: {
        const Vector3 point = InsideUnitSphere(m_random);
        return {point * settings.radius, point.Normalized()};
    }
    case EmitterShape::Circle: return {flat.Normalized() * settings.radius, flat.Normalized()};
    case EmitterShape::Box: break;
    }
    // Taking off half the box centres it on the emitter: on a side of 4, a share of 0.25 lands at
    // -1.
    const Vector3 share{m_random.Value(), m_random.Value(), m_random.Value()};
    return {Scale(share, settings.box) - settings.box / 2};
}

ParticleSystem::Moment ParticleSystem::MomentOf(const Particle& particle, const Matrix4& emitter) const {
    const float age = particle.age;
    // Drag wears the launch speed down exponentially, and `travel` is the sum of what is left over
    // time. With a drag of 2 at age 0.5, 37 percent of the speed remains and the particle has
    // covered 0.32 seconds' worth of it. Without drag the formula would divide by 0, so the age
    // stands in.
    const float speedLeft = std::exp(-settings.drag * age);
    const float travel = settings.drag > 0 ? (1 - speedLeft) / settings.drag : age;
    const Vector3 origin = settings.worldSpace ? particle.origin : emitter.TransformPoint(particle.origin);
    const Vector3 launch = settings.worldSpace ? particle.velocity : emitter.TransformVector(particle.velocity);
    const float scale = ScaleOf(emitter);
    // Drag does not slow the fall. Gravity 10 at scale 1 and age 2 gives a speed of 20 and, by
    // half the age, a drop of 20.
    const Vector3 fall = Vector3::Down() * (settings.gravity * scale * age);
    return {origin + launch * travel + fall * (age / 2), launch * speedLeft + fall,
            particle.size * settings.sizeOverLife.Evaluate(age / particle.lifetime) * scale};
}

Bounds ParticleSystem::WorldBounds() const {
    const Matrix4 emitter = Object().LocalToWorld();
    // Starting from the emitter's position gives a system without particles valid bounds, of a
    // single point.
    Bounds bounds{emitter.Translation()};
    for (const Particle& particle : m_particles) {
        const Moment moment = MomentOf(particle, emitter);
        const float drawnOut =
            settings.facing == ParticleFacing::Velocity ? moment.velocity.Length() * settings.stretch : 0;
        // The extents cover a picture however it is turned: a square of size 1 reaches 0.71 from
        // its centre to a corner, and gets 1.
        bounds.Encapsulate(
            {moment.position, Vector3::One() * (moment.size * std::max(settings.aspect, 1.0f) + drawnOut)});
    }
    return bounds;
}

void ParticleSystem::Build(const View& view, EffectGeometry& geometry) const {
    const Matrix4 emitter = Object().LocalToWorld();
    for (const Particle& particle : m_particles) {
        const Moment moment = MomentOf(particle, emitter);
        const float angle = particle.rotation + particle.spin * particle.age;
        // Emit and Advance keep the age below the lifetime, so the lifetime is above 0 here.
        const Color color = particle.color * SampleGradient(settings.colorOverLife, particle.age / particle.lifetime);
        if (settings.mesh)
            AddMesh(moment, angle, color, geometry);
        else
            AddPicture(moment, angle, color, view, geometry);
    }
}

void ParticleSystem::AddPicture(const Moment& moment, float angle, Color color, const View& view,
                                EffectGeometry& geometry) const {
    const Vector2 half = Vector2{settings.aspect, 1} * (moment.size / 2);
    if (settings.facing == ParticleFacing::Velocity) {
        // At right angles to both the line of sight and the motion, so the picture faces the eye
        // while its width follows the path. At speed 10, a stretch of 0.03 adds 0.3 to the width.
        // The angle is not used.
        const Vector3 across = Cross(moment.position - view.eye, moment.velocity).Normalized();
        const Vector3 along = moment.velocity.Normalized() * half.x + moment.velocity * (settings.stretch / 2);
        geometry.AddQuad(moment.position, along, across * half.y, color);
        return;
    }
    const Quaternion plane = settings.facing == ParticleFacing::Camera ? view.rotation : Object().Rotation();
    // The angle turns the picture within its own plane first; the plane's rotation then places it
    // in the world.
    const Quaternion turned = plane * Quaternion::AngleAxis(angle, Vector3::Forward());
    geometry.AddQuad(moment.position, turned * Vector3::Right() * half.x, turned * Vector3::Up() * half.y, color);
}

void ParticleSystem::AddMesh(const Moment& moment, float angle, Color color, EffectGeometry& geometry) const {
    const Mesh& mesh = *settings.mesh;
    const Quaternion turn = Quaternion::Euler(k_tumbleAxes * angle);
    const Vector3 size = Vector3{settings.aspect, 1, 1} * moment.size;
    // Indices go in before vertices, while the vertex count is still the number of this copy's
    // first vertex.
    for (const std::uint32_t index : mesh.indices)
        geometry.indices.push_back(std::uint32_t(geometry.vertices.size()) + index);
    // Colours and uvs may be missing altogether, but each position needs a normal.
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        geometry.vertices.push_back({moment.position + turn * Scale(mesh.positions[i], size),
                                     mesh.colors.empty() ? color : color * mesh.colors[i],
                                     mesh.uvs.empty() ? Vector2() : mesh.uvs[i], turn * mesh.normals[i]});
}

} // namespace platform
