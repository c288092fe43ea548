#pragma once

#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/view.h"

namespace platform {

/// World-space triangles that are made anew for each view.
struct EffectGeometry {
    struct Vertex {
        Vector3 position;
        Color color;
        Vector2 uv;
        Vector3 normal = Vector3::Up();
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    /// Shows the whole texture; `right` and `up` reach from the centre to the edges.
    void AddQuad(Vector3 centre, Vector3 right, Vector3 up, Color color);
    /// Adds a rung to a band and, unless it is the first, joins it to the one before. v runs from `top` to `bottom`.
    void AddRung(Vector3 top, Vector3 bottom, float u, Color color, bool isFirst);

private:
    void JoinLastFour();
};

/// A renderer without a mesh. It casts no shadow, and neighbours with one material share a draw call.
class EffectRenderer : public Renderer {
public:
    virtual void Build(const View& view, EffectGeometry& geometry) const = 0;
};

/// The colour at `t`, from 0 to 1, of evenly spaced ones; white without any.
Color SampleGradient(const std::vector<Color>& colors, float t);

} // namespace platform
