#include "platform/ui/graphics/graphic.h"

#include "platform/ui/paint/raster_cache.h"

namespace platform {
namespace {

/// A mesh serves a changing scale from this share of its own up to that one.
constexpr float k_mostShrinking = 0.5f;
constexpr float k_mostStretching = 1.15f;
constexpr float k_sameScale = 1e-4f;

} // namespace

void Graphic::Describe(Fields& fields) {
    fields.Optional("color", m_color);
    fields.Optional("blocksPointer", m_blocksPointer);
    fields.Optional("grayscale", m_paint.grayscale);
    fields.Optional("additive", m_paint.additive);
}

const UiMesh& Graphic::MeshFor(float pixelScale, RasterCache& rasters) {
    Change(m_meshRect, Rectangle().LocalRect());
    Change(m_meshScale, ScaleToBuildFor(pixelScale));
    Change(m_meshGeneration, rasters.Generation());
    if (std::exchange(m_meshIsStale, false)) {
        m_mesh.Clear();
        BuildMesh(m_mesh, {m_meshRect, m_meshScale, rasters});
    }
    return m_mesh;
}

/// Exact once the scale rests; while it is animated, one of a few steps, or each frame would draw new glyphs.
float Graphic::ScaleToBuildFor(float pixelScale) {
    const float previous = std::exchange(m_lastDrawnScale, pixelScale);
    if (std::abs(pixelScale - m_meshScale) < k_sameScale)
        return m_meshScale;
    if (previous == 0 || previous == pixelScale)
        return pixelScale;
    if (pixelScale > m_meshScale * k_mostShrinking && pixelScale < m_meshScale * k_mostStretching)
        return m_meshScale;
    return std::exp2(std::ceil(std::log2(pixelScale) * 2) / 2);
}

} // namespace platform
