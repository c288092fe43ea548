#include "platform/render/effects/ribbons.h"

#include "platform/scene/world.h"

namespace platform {

void RibbonRenderer::Describe(Fields& fields) {
    EffectRenderer::Describe(fields);
    fields.Optional("width", width);
    fields.Optional("widthAlong", widthAlong);
    fields.Optional("colors", colors);
}

Bounds RibbonRenderer::WorldBounds() const {
    Bounds bounds{m_points.empty() ? Object().Position() : m_points.front()};
    for (const Vector3& point : m_points)
        bounds.Encapsulate({point, Vector3::One() * width});
    return bounds;
}

void RibbonRenderer::Build(const View& view, EffectGeometry& geometry) const {
    float length = 0;
    for (std::size_t i = 1; i < m_points.size(); ++i)
        length += Distance(m_points[i - 1], m_points[i]);
    if (length <= k_minVectorLength)
        return;

    float toHead = length;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const Vector3 point = m_points[i];
        const Vector3 before = m_points[i == 0 ? 0 : i - 1];
        const Vector3 after = m_points[std::min(i + 1, m_points.size() - 1)];
        toHead -= Distance(before, point);
        const float share = toHead / length;
        const Vector3 side =
            Cross(point - view.eye, after - before).Normalized() * (width * widthAlong.Evaluate(share) / 2);
        geometry.AddRung(point + side, point - side, share, SampleGradient(colors, share), i == 0);
    }
}

void LineRenderer::Describe(Fields& fields) {
    RibbonRenderer::Describe(fields);
    fields.Optional("points", m_points);
}

void TrailRenderer::Describe(Fields& fields) {
    RibbonRenderer::Describe(fields);
    fields.Optional("time", time);
    fields.Optional("minPointDistance", minPointDistance);
}

void TrailRenderer::Clear() {
    m_points.assign(2, Object().Position());
    m_times.assign(2, Time::Now());
}

// Room for the points that a trail holds at most in a battle, made as a pool fills rather than when a trail is first
// lent in the fight.
void TrailRenderer::OnInstantiated() {
    constexpr std::size_t k_usualPoints = 8;
    m_points.reserve(k_usualPoints);
    m_times.reserve(k_usualPoints);
}

void TrailRenderer::OnEnable() {
    RibbonRenderer::OnEnable();
    Clear();
}

void TrailRenderer::LateStep() {
    // The last point is the head. It follows the object, and is left behind once it is far enough from the one before.
    const float now = Time::Now();
    if (Distance(m_points.back(), m_points[m_points.size() - 2]) >= minPointDistance) {
        m_points.emplace_back();
        m_times.emplace_back();
    }
    m_points.back() = Object().Position();
    m_times.back() = now;
    DropExpired(now - time);
}

void TrailRenderer::DropExpired(float cutOff) {
    while (m_points.size() > 2 && m_times[1] <= cutOff) {
        m_points.erase(m_points.begin());
        m_times.erase(m_times.begin());
    }
    if (m_times[0] < cutOff) {
        m_points[0] = Lerp(m_points[0], m_points[1], InverseLerp(m_times[0], m_times[1], cutOff));
        m_times[0] = cutOff;
    }
}

} // namespace platform
