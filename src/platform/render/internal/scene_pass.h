#pragma once

#include "platform/render/internal/draw_queue.h"
#include "platform/render/internal/view_uniforms.h"

namespace platform {
class Water;
}

namespace platform::gl {

/// One picture of some renderers.
struct Shot {
    View view;
    Contents contents;
    Lighting lighting = Lighting::Studio();
    Extent size;
    bool hasSky = false;
    /// The ball within which shadows are cast; none with a radius of 0.
    Vector3 shadowCentre;
    float shadowRadius = 0;
    std::span<PointLight* const> lights;
};

/// Draws renderers in three dimensions.
class ScenePass {
public:
    explicit ScenePass(Gpu& gpu) : m_gpu(gpu), m_queue(gpu) {}

    void SetTime(float seconds) { m_time = seconds; }

    /// Draws the shadow and shore maps that the shot needs, which leaves another framebuffer bound.
    void Prepare(const Shot& shot);
    /// Draws the shot last prepared into the bound framebuffer.
    void Draw(const Shot& shot);

    /// The variant that a material is drawn with at the current quality.
    Variant SurfaceVariant(const Material& material, bool isSkinned, bool hasShadows) const;

private:
    void DrawShadowMap(const Shot& shot);
    void DrawShoreMap(const Water& water, Contents contents);
    void DrawSolids(const View& view, const Contents& contents, DrawQueue::Filter filter, std::string_view shader);

    void DrawSurface(const DrawItem& item);
    void DrawOutline(const DrawItem& item);
    void DrawSky(const View& view);
    void Submit(const Program& program, const DrawItem& item);
    void UploadUniforms(const View& view);

    Gpu& m_gpu;
    DrawQueue m_queue;
    float m_time = 0;
    ViewUniforms m_uniforms;
    Buffer m_uniformBuffer;

    std::optional<RenderTarget> m_shadowMap;
    bool m_hasShadows = false;

    std::optional<RenderTarget> m_shoreMap;
    Life m_mappedWater;
    Vector4 m_shoreArea;
};

} // namespace platform::gl
