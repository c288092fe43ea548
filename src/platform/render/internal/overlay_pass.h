/*
 * Lays user interface batches and the models among them over the window, with the help of a scene
 * and a post pass that it borrows and that must outlive it.
 */
#pragma once

#include "platform/render/draw_list.h"
#include "platform/render/internal/post_pass.h"
#include "platform/render/internal/scene_pass.h"

namespace platform::gl {

/// Draws a `DrawList` over the window.
class OverlayPass {
public:
    OverlayPass(Gpu& gpu, ScenePass& scene, PostPass& post);

    void Draw(const DrawList& list, Extent windowSize);

private:
    void Upload(const DrawList& list);
    void DrawBatch(const DrawList::Batch& batch, std::size_t firstIndex);
    void DrawObjects(const DrawList::Batch& batch);
    void BindWindow(const Rect& scissor) const;
    void UsePaint(const Paint& paint, const DrawList::Clip& clip, bool showsScreenTexture);

    Gpu& m_gpu;
    ScenePass& m_scene;
    PostPass& m_post;
    // Set at the start of `Draw`, before the private steps read it.
    Extent m_size;
    std::vector<DrawVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    GpuMesh m_mesh;
    // Empty until a batch first needs it, then kept while its format fits.
    std::optional<RenderTarget> m_objectLayer;
};

} // namespace platform::gl
