#pragma once

#include "platform/math/curve.h"
#include "platform/render/effects/effect_renderer.h"

namespace platform {

/// A band through world-space points that turns its face to the viewer.
class RibbonRenderer : public EffectRenderer {
public:
    float width = 0.05f;
    /// These two run from the last point, a trail's head, to the first.
    Curve widthAlong = Curve::Constant(1);
    std::vector<Color> colors;

    void Describe(Fields& fields) override;
    Bounds WorldBounds() const override;
    void Build(const View& view, EffectGeometry& geometry) const override;

    std::span<const Vector3> Points() const { return m_points; }

protected:
    std::vector<Vector3> m_points;

private:
    std::string_view DefaultMaterialName() const override { return "beam"; }
};

class LineRenderer final : public RibbonRenderer {
public:
    void Describe(Fields& fields) override;
    void SetPoints(std::span<const Vector3> points) { m_points.assign(points.begin(), points.end()); }
};

/// Draws where its object has been in the last moments.
class TrailRenderer final : public RibbonRenderer {
public:
    /// Seconds until a point of the trail is gone.
    float time = 0.2f;
    float minPointDistance = 0.1f;

    void Describe(Fields& fields) override;
    /// Starts afresh from where the object is now.
    void Clear();

private:
    void OnInstantiated() override;
    void OnEnable() override;
    void LateStep() override;
    void DropExpired(float cutOff);

    /// When the object was at each point.
    std::vector<float> m_times;
};

} // namespace platform
