#pragma once

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/scene/layers.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class GameObject;
class Renderer;
class Texture;

/// Position in screen pixels from the bottom left; uv from the texture's top left; colour not premultiplied.
struct DrawVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

enum class PaintMode {
    Picture,    ///< Texture times vertex colour; plain colour without a texture.
    Silhouette, ///< The vertex colour in the shape of the texture's alpha: outlines, shadows and flashes.
    Backdrop,   ///< Everything drawn so far, blurred, times the vertex colour.
};

/// A band of light across a picture: the points whose dot product with `direction` is near `offset`, in pixels.
struct Shine {
    Vector2 direction{1, 0};
    float offset = 0;
    float halfWidth = 0;
    float strength = 0;

    bool operator==(const Shine&) const = default;
};

struct Paint {
    const Texture* texture = nullptr;
    PaintMode mode = PaintMode::Picture;
    bool additive = false;
    bool grayscale = false;
    Shine shine{};

    bool operator==(const Paint&) const = default;
};

/// One frame's 2D drawing, back to front. Shapes with equal paint and clip share a draw call, also across shapes in
/// between that they do not overlap.
class DrawList {
public:
    /// Every rectangle in force cuts; the innermost rounded one also cuts its corners.
    struct Clip {
        Rect bounds;
        Rect rounded;
        float cornerRadius = 0;

        bool operator==(const Clip&) const = default;
    };

    /// One draw call, or one group of 3D renderers when `renderers` is not empty.
    struct Batch {
        Paint paint;
        Clip clip;
        Rect area;
        std::vector<std::uint32_t> indices;
        std::vector<Renderer*> renderers;
        Matrix4 worldToScreen;
        float alpha = 1;
    };

    /// Empties the list and keeps its memory.
    void Reset(Vector2 screenSize);

    void PushClip(Rect rect, float cornerRadius = 0);
    void PopClip();

    /// Triangles of either winding.
    void AddTriangles(const Paint& paint, std::span<const DrawVertex> vertices, std::span<const std::uint16_t> indices);
    /// Four vertices a quad, in order around it.
    void AddQuads(const Paint& paint, std::span<const DrawVertex> vertices);
    /// An upright rectangle that shows the whole texture.
    void AddRect(const Paint& paint, Rect rect, Color color);

    /// Draws the meshes and particles on and below `root` at this place in the order, clipped and in studio light,
    /// looking along +Z. `worldToScreen` takes world space to pixels, z included. Cameras leave these renderers out of
    /// the frame, so call this also for a root whose alpha is 0.
    void AddObjects(GameObject& root, const Matrix4& worldToScreen, float alpha, LayerMask layers);

    std::span<const DrawVertex> Vertices() const { return m_vertices; }
    std::span<const Batch> Batches() const { return {m_batches.data(), m_batchCount}; }
    /// All renderers below the roots given to AddObjects, shown or not.
    std::span<Renderer* const> ClaimedRenderers() const { return m_claimed; }

private:
    Batch* BatchFor(const Paint& paint, std::span<const DrawVertex> vertices);
    Batch& NewBatch(const Paint& paint, Rect area);
    std::uint32_t Append(std::span<const DrawVertex> vertices);

    std::vector<DrawVertex> m_vertices;
    std::vector<Batch> m_batches;
    std::size_t m_batchCount = 0;
    std::vector<Clip> m_clips;
    std::vector<Renderer*> m_claimed;
};

} // namespace platform
