#pragma once

#include "platform/render/effects/effect_renderer.h"
#include "platform/render/effects/particle_settings.h"

namespace platform {

/// Emits and draws particles. Each call also reaches the systems on its object's active descendants.
///
/// A particle's path follows from its birth and age alone, so a frame that is not drawn only ages them.
class ParticleSystem final : public EffectRenderer {
public:
    ParticleSettings settings;

    void Describe(Fields& fields) override;

    /// Starts emission from its beginning. Living particles stay.
    void Play();
    /// Living particles run their course.
    void StopEmitting();
    void Clear();
    void StopAndClear();
    /// Moves time on by hand, and from then on only by hand until the next `Play`.
    void Simulate(float seconds);

    /// Whether any of the systems emits or has living particles.
    bool IsAlive() const;
    // These concern this system alone.
    bool IsEmitting() const { return m_emitting; }
    int ParticleCount() const { return int(m_particles.size()); }
    void SetStartColor(Color color) { settings.color = color; }

    Bounds WorldBounds() const override;
    void Build(const View& view, EffectGeometry& geometry) const override;

private:
    struct Particle {
        /// In the emitter's space, or in the world's.
        Vector3 origin;
        Vector3 velocity;
        Color color;
        float age = 0;
        float lifetime = 0;
        float size = 0;
        float rotation = 0;
        float spin = 0;
    };

    /// A particle as it is now, in world space.
    struct Moment {
        Vector3 position;
        Vector3 velocity;
        float size = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void LateStep() override;
    std::string_view DefaultMaterialName() const override { return "particle_glow"; }

    void Restart();
    void Advance(float seconds);
    void EmitUntil(float clock);
    void Emit(float age);
    Ray PickLaunch();

    Moment MomentOf(const Particle& particle, const Matrix4& emitter) const;
    void AddPicture(const Moment& moment, float angle, Color color, const View& view, EffectGeometry& geometry) const;
    void AddMesh(const Moment& moment, float angle, Color color, EffectGeometry& geometry) const;

    std::vector<Particle> m_particles;
    Random m_random{0};
    /// Seconds since emission began; negative during the delay.
    float m_clock = 0;
    float m_nextBurst = 0;
    float m_nextSingle = 0;
    bool m_emitting = false;
    bool m_steppedByHand = false;
};

} // namespace platform
