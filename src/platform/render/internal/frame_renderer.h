#pragma once

#include "platform/render/internal/overlay_pass.h"

namespace platform {
class Portrait;
}

namespace platform::gl {

/// Puts a frame together: the cameras by depth, then the overlay.
class FrameRenderer {
public:
    explicit FrameRenderer(Graphics& graphics);

    /// Leaves the window's framebuffer bound.
    void Draw(Extent windowSize);
    const FrameStatistics& Statistics() const { return m_gpu.statistics; }

    void WarmUp(int count);
    float WarmUpProgress() const;

private:
    void GatherRenderers();
    void DrawCameras(Extent windowSize);
    void DrawCamera(const Camera& camera, Extent windowSize);
    Shot ShotOf(const Camera& camera, Extent size) const;
    void DrawPortrait(const Portrait& portrait);
    /// Through a picture of its own, which the caller then shows or stores.
    const RenderTarget& DrawApart(const Shot& shot, Color background, int samples, std::optional<RenderTarget>& slot);
    std::vector<Variant> CommonVariants() const;

    Graphics& m_graphics;
    Gpu m_gpu;
    ScenePass m_scene;
    PostPass m_post;
    OverlayPass m_overlay;

    DrawList m_drawList;
    StaticBatches m_batches;
    std::vector<Renderer*> m_looseRenderers;
    std::vector<Renderer*> m_claimedRenderers;
    std::vector<Camera*> m_cameras;
    std::unordered_map<Life, std::optional<RenderTarget>> m_cameraPictures;

    std::vector<Variant> m_variantsToWarm;
    std::size_t m_warmedCount = 0;
};

} // namespace platform::gl
