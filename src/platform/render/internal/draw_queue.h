#pragma once

#include "platform/render/effects/effect_renderer.h"
#include "platform/render/internal/gpu.h"
#include "platform/render/internal/static_batches.h"
#include "platform/scene/layers.h"

namespace platform::gl {

/// What a view may show.
struct Contents {
    std::span<Renderer* const> renderers;
    const StaticBatches* batches = nullptr;
    LayerMask layers = LayerMask::All();
    /// A mesh is left out when its radius is below this share of its distance from `viewer`.
    float smallestDetail = 0;
    Vector3 viewer;
    bool simplerModels = false;
};

struct DrawItem {
    const Material* material = nullptr;
    int queue = 0;
    float distance = 0;
    const GpuMesh* mesh = nullptr;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
    Matrix4 transform;
    const SkinnedMeshRenderer* skin = nullptr;
    const EffectRenderer* effect = nullptr;
};

/// Turns what one view sees into draw calls, in drawing order.
class DrawQueue {
public:
    enum class Filter { Everything, ShadowCasters, Ground };

    explicit DrawQueue(Gpu& gpu);

    /// Valid until the next call.
    std::span<const DrawItem> Collect(const View& view, const Contents& contents, Filter filter);

private:
    struct Request {
        const View& view;
        Frustum frustum;
        const Contents& contents;
        Filter filter;

        bool Accepts(const Material& material, int layer, bool castShadows) const;
        float SmallestRadiusIn(const Bounds& bounds) const;
        DrawItem ItemFor(const Material& material, const Bounds& bounds) const;
    };

    void AddBatches(const Request& request);
    void AddMesh(const Request& request, const MeshRenderer& renderer);
    void AddEffect(const Request& request, const EffectRenderer& renderer);
    void BuildEffects(const View& view);

    Gpu& m_gpu;
    std::vector<DrawItem> m_items;
    EffectGeometry m_geometry;
    GpuMesh m_effectMesh;
};

} // namespace platform::gl
