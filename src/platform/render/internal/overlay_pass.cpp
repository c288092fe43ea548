/*
 * Uploads the whole draw list as one mesh, then draws it batch by batch from a running index
 * offset. A batch with renderers gets a quad added to the mesh and is drawn by the scene pass,
 * either straight into the window or into a layer that the quad then lays over the window. Other
 * batches draw their own indices, with their paint's texture or with a blurred copy of the window.
 * The scene and post passes may leave another framebuffer bound, so the window is bound again
 * before anything is drawn to it.
 */
#include "platform/render/internal/overlay_pass.h"

namespace platform::gl {
namespace {

constexpr Attribute k_attributes[] = {{2, GL_FLOAT, offsetof(DrawVertex, position)},
                                      {4, GL_FLOAT, offsetof(DrawVertex, color)},
                                      {2, GL_FLOAT, offsetof(DrawVertex, uv)}};
constexpr std::size_t k_quadIndices = 6;
/// How far models may reach in front of the screen and behind it, in pixels.
constexpr float k_objectDepth = 8000;

/// Meshes are drawn apart and then laid on, which fades, smooths and rounds them as one. Effects seldom need that.
bool NeedsLayer(const DrawList::Batch& batch) {
    // A batch of other renderers at alpha 1 with square corners goes straight to the window; any
    // one of the three conditions asks for a layer.
    const auto isMesh = [](const Renderer* renderer) { return dynamic_cast<const MeshRenderer*>(renderer) != nullptr; };
    return batch.alpha < 1 || batch.clip.cornerRadius > 0 || std::ranges::any_of(batch.renderers, isMesh);
}

} // namespace

OverlayPass::OverlayPass(Gpu& gpu, ScenePass& scene, PostPass& post)
    : m_gpu(gpu), m_scene(scene), m_post(post), m_mesh(k_attributes, sizeof(DrawVertex)) {}

void OverlayPass::Draw(const DrawList& list, Extent windowSize) {
    m_size = windowSize;
    Upload(list);
    std::size_t firstIndex = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
        DrawBatch(batch, firstIndex);
        // Must step exactly as `Upload` appends. Batches of 12 indices, of renderers and of 6
        // indices start at 0, 12 and 18.
        firstIndex += batch.renderers.empty() ? batch.indices.size() : k_quadIndices;
    }
    // Left on, the test would clip later clears, blits and draws.
    glDisable(GL_SCISSOR_TEST);
}

// The list's own vertices go first, so that its indices hold unchanged. A batch with renderers
// must bring no indices of its own, since `Draw` counts just the quad's six for it.
void OverlayPass::Upload(const DrawList& list) {
    m_vertices.assign(list.Vertices().begin(), list.Vertices().end());
    m_indices.clear();
    for (const DrawList::Batch& batch : list.Batches()) {
        m_indices.insert(m_indices.end(), batch.indices.begin(), batch.indices.end());
        if (batch.renderers.empty())
            continue;
        // With 8 vertices so far the corners become 8 to 11, and the triangles 8, 9, 10 and 8, 10,
        // 11.
        const auto i = std::uint32_t(m_vertices.size());
        const Rect& area = batch.area;
        for (const Vector2 corner : {area.Min(), {area.x, area.Max().y}, area.Max(), {area.Max().x, area.y}})
            m_vertices.push_back({corner, {}, Color::White().WithAlpha(batch.alpha)});
        m_indices.insert(m_indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    }
    m_mesh.Upload<DrawVertex>(m_vertices, m_indices, GL_STREAM_DRAW);
}

void OverlayPass::DrawBatch(const DrawList::Batch& batch, std::size_t firstIndex) {
    const bool hasObjects = !batch.renderers.empty();
    const bool isBackdrop = batch.paint.mode == PaintMode::Backdrop;
    if (hasObjects) {
        DrawObjects(batch);
        // Without a layer the objects are already in the window, and the quad's indices go unused.
        if (!NeedsLayer(batch))
            return;
        BindTexture(TextureUnit::Main, m_objectLayer->Texture());
    } else if (isBackdrop) {
        // The last batch's scissor would cut the blits and draws that make the blurred copy. The
        // copy is taken now, so it shows what earlier batches drew.
        glDisable(GL_SCISSOR_TEST);
        BindTexture(TextureUnit::Main, m_post.BlurWindow(m_size));
    } else {
        m_gpu.textures.Bind(batch.paint.texture);
    }

    // Has to follow the branches above, which may leave a layer or a blur target bound.
    BindWindow(hasObjects ? batch.area : batch.clip.bounds);
    UsePaint(batch.paint, batch.clip, hasObjects || isBackdrop);
    m_gpu.Draw(m_mesh, firstIndex, hasObjects ? k_quadIndices : batch.indices.size());
}

void OverlayPass::DrawObjects(const DrawList::Batch& batch) {
    const Vector2 size{float(m_size.width), float(m_size.height)};
    const Matrix4 projection = Matrix4::Orthographic(0, size.x, 0, size.y, -k_objectDepth, k_objectDepth);
    // An orthographic view has no eye point of its own, so one is put on the near plane before the
    // area's centre and taken back into world space.
    const Vector3 eye{batch.area.Center().x, batch.area.Center().y, -k_objectDepth};
    const Shot shot{.view{projection * batch.worldToScreen, batch.worldToScreen.Inverse().TransformPoint(eye)},
                    .contents{batch.renderers},
                    .size = m_size};
    // `Prepare` may clear and draw maps of its own, which a scissor would clip. It also comes
    // before the window or the layer is bound, as it can bind another framebuffer.
    glDisable(GL_SCISSOR_TEST);
    m_scene.Prepare(shot);

    const bool onLayer = NeedsLayer(batch);
    // Needed with a layer too: binding the layer changes framebuffer and viewport but leaves this
    // scissor, which keeps the clear and the drawing to the area.
    BindWindow(batch.area);
    if (onLayer)
        RenderTarget::Ensure(m_objectLayer, {.size = m_size, .samples = m_gpu.graphics.quality.msaaSamples}).Bind();
    Gpu::Clear(onLayer ? std::optional(Color::Clear()) : std::nullopt);
    m_scene.Draw(shot);
    if (onLayer)
        m_objectLayer->Resolve(Region::Of(batch.area));
}

void OverlayPass::BindWindow(const Rect& scissor) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Region::All(m_size).SetAsViewport();
    glEnable(GL_SCISSOR_TEST);
    Region::Of(scissor).SetAsScissor();
}

void OverlayPass::UsePaint(const Paint& paint, const DrawList::Clip& clip, bool showsScreenTexture) {
    const Shine& shine = paint.shine;
    // The half width is passed on as its reciprocal, so 0 must count as no shine.
    const bool shines = shine.strength > 0 && shine.halfWidth > 0;
    const Program& program = m_gpu.shaders.Use(Variant("canvas")
                                                   .With("TEXTURED", paint.texture || showsScreenTexture)
                                                   .With("SCREEN_TEXTURE", showsScreenTexture)
                                                   .With("SILHOUETTE", paint.mode == PaintMode::Silhouette)
                                                   .With("EFFECTS", paint.additive || paint.grayscale || shines)
                                                   .With("ROUNDED", clip.cornerRadius > 0));
    Gpu::SetFlatState(true);
    program.Set("u_pixelSize", Vector2{1.0f / float(m_size.width), 1.0f / float(m_size.height)});
    program.Set("u_style", Vector2{paint.grayscale ? 1.0f : 0.0f, paint.additive ? 0.0f : 1.0f});
    program.Set("u_shine",
                Vector4{shine.direction.x, shine.direction.y, shine.offset, shines ? 1 / shine.halfWidth : 0});
    program.Set("u_shineStrength", shines ? shine.strength : 0);

    const Vector2 centre = clip.rounded.Center();
    // Half the size less the corner radius: a box of 100 by 40 with radius 10 gives 40 and 10.
    const Vector2 straight = clip.rounded.Size() / 2 - Vector2::One() * clip.cornerRadius;
    program.Set("u_clip", Vector4{centre.x, centre.y, straight.x, straight.y});
    program.Set("u_clipRadius", clip.cornerRadius);
}

} // namespace platform::gl
