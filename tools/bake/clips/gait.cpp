/*
 * Works out where a walking or running model's ankles go at a given phase of the clip. The
 * constructor reads the settings once and turns speed into a stride. Step then finds each foot's
 * place in the cycle, asks Planted or Swinging for its state, and writes the result into the
 * moment as `To` and `Aim` goals.
 */
#include "tools/bake/clips/gait.h"

#include "platform/math/scalar.h"
#include "tools/bake/model/skeleton.h"

#include <cmath>

namespace bake {

Gait::Gait(const Value& source, const Model& model, float length)
    : m_feet{RequireNode(model, "RFoot", source), RequireNode(model, "LFoot", source)},
      m_ankle(model.NodeToModel(m_feet[0]).Translation()),
      m_heading(Quaternion::Euler({0, source["direction"].Number(0), 0}) * Vector3{0, 0, 1}),
      m_contact(source["contact"].Number(0.5f)),
      m_stride(source.Required("speed").Number() * length * m_contact),
      m_lift(source["lift"].Number(0.12f)),
      m_roll(source["roll"].Number(30)),
      m_toe(source["toe"].Number(0.15f)),
      m_toeOut(source["toeOut"].Number(4)),
      m_stagger(source["stagger"].Number(0)),
      m_trail(source["trail"].Number(0)) {
    source.AllowOnly({"speed", "direction", "contact", "lift", "roll", "toe", "toeOut", "width", "trail", "stagger"});
    // Step divides by the contact and by what it leaves of 1, so neither may be zero.
    if (m_contact <= 0 || m_contact >= 1)
        source["contact"].Fail("must lie between 0 and 1");
    m_ankle.x = source["width"].Number(2 * m_ankle.x) / 2;
    m_ankle.z = 0;
}

Gait::FootState Gait::Planted(float progress) const {
    constexpr float k_heelRisesAt = 0.45f;
    const float rising = InverseLerp(k_heelRisesAt, 1, progress);
    return {m_stride * (0.5f - progress), 0, m_roll * rising * rising};
}

/// The foot follows through behind the body, is carried forward, and reaches out before it lands.
Gait::FootState Gait::Swinging(float progress) const {
    constexpr float k_followThrough = 1.3f;
    constexpr float k_earlyPeak = 0.75f;
    // Zero at the start, the middle and the end, so it leaves those places alone; a quarter of the
    // way through it holds the foot about 0.12 strides further back.
    const float overshoot = k_followThrough * progress * (1 - progress) * (1 - 2 * progress);
    const float ahead = m_stride * (SmoothStep(-0.5f, 0.5f, progress) - overshoot);
    const float height = m_lift * std::sin(k_pi * std::pow(progress, k_earlyPeak));
    const float pitch = m_roll * (1 - progress + std::sin(2 * k_pi * progress) * (1 - progress / 2) * k_earlyPeak);
    return {ahead, height, pitch};
}

void Gait::Step(float phase, Moment& moment) const {
    for (size_t foot = 0; foot < m_feet.size(); ++foot) {
        const float side = foot == 0 ? 1 : -1;
        // The left foot runs half a cycle apart from the right. With a contact above 0.5 both feet
        // are down at times, and below 0.5 both are in the air at times.
        const float cycle = std::fmod(phase + static_cast<float>(foot) / 2, 1.0f);
        const FootState state =
            cycle < m_contact ? Planted(cycle / m_contact) : Swinging((cycle - m_contact) / (1 - m_contact));

        // The foot pitches about the ball of its toes, which is what stays in place on the ground.
        const Vector3 angles{state.pitch, side * m_toeOut, 0};
        const Vector3 toe =
            Vector3{side * m_ankle.x, state.height, m_toe + side * m_stagger} + m_heading * (state.ahead - m_trail);
        const Vector3 ankle = toe + Quaternion::Euler(angles) * Vector3{0, m_ankle.y, -m_toe};
        moment[{m_feet[foot], Channel::To}] = {{{ankle}}};
        moment[{m_feet[foot], Channel::Aim}] = {{{angles}}};
    }
}

} // namespace bake
