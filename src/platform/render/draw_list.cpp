/*
 * Gathers a frame's 2D shapes into batches without changing how they cover each other. For each
 * shape, BatchFor works out the area visible in the current clip and picks a batch, then Append
 * puts the vertices into one array that all batches index. Groups of 3D renderers take their place
 * in the same order. Reset has to come first, as the other calls read the bottom clip that it
 * sets.
 */
#include "platform/render/draw_list.h"

#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"

namespace platform {
namespace {

/// How many batches a shape may pass on its way to one that it can join.
constexpr std::size_t k_lookBack = 24;

Rect Union(const Rect& a, const Rect& b) {
    return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.Max().x, b.Max().x), std::max(a.Max().y, b.Max().y)});
}

Rect AreaOf(std::span<const DrawVertex> vertices) {
    // Needs at least one vertex; BatchFor checks for that.
    Vector3 min{vertices[0].position.x, vertices[0].position.y};
    Vector3 max = min;
    for (const DrawVertex& vertex : vertices) {
        min = Min(min, {vertex.position.x, vertex.position.y});
        max = Max(max, {vertex.position.x, vertex.position.y});
    }
    return Rect::FromMinMax(min.XY(), max.XY());
}

bool IsEmpty(const Rect& rect) {
    // Written as a negation so that a NaN size counts as empty too.
    return !(rect.width > 0 && rect.height > 0);
}

} // namespace

void DrawList::Reset(Vector2 screenSize) {
    m_vertices.clear();
    // The batches themselves stay, so that their vectors keep their memory for NewBatch to reuse.
    m_batchCount = 0;
    m_claimed.clear();
    m_clips.assign(1, {.bounds = Rect::FromMinMax({}, screenSize)});
}

void DrawList::PushClip(Rect rect, float cornerRadius) {
    Clip clip = m_clips.back();
    clip.bounds = clip.bounds.Intersection(rect);
    if (cornerRadius > 0) {
        clip.rounded = rect;
        // A radius of 30 on a 100 by 40 rectangle becomes 20. The rounded rectangle is kept uncut,
        // so its corners stay in place when an outer clip hides part of it.
        clip.cornerRadius = std::min({cornerRadius, rect.width / 2, rect.height / 2});
    }
    m_clips.push_back(clip);
}

void DrawList::PopClip() {
    // The bottom clip, the whole screen, is never popped.
    if (m_clips.size() > 1)
        m_clips.pop_back();
}

void DrawList::AddTriangles(const Paint& paint, std::span<const DrawVertex> vertices,
                            std::span<const std::uint16_t> indices) {
    Batch* batch = indices.empty() ? nullptr : BatchFor(paint, vertices);
    if (!batch)
        return;
    // The caller's indices count from its own first vertex: with 100 vertices stored, 0, 1, 2
    // become 100, 101, 102.
    const std::uint32_t first = Append(vertices);
    for (const std::uint16_t index : indices)
        batch->indices.push_back(first + index);
}

void DrawList::AddQuads(const Paint& paint, std::span<const DrawVertex> vertices) {
    Batch* batch = BatchFor(paint, vertices);
    if (!batch)
        return;
    // Each quad is split along the diagonal from its first to its third corner. Vertices left over
    // after the last full four get no indices.
    for (std::uint32_t i = Append(vertices); i + 4 <= m_vertices.size(); i += 4)
        batch->indices.insert(batch->indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

void DrawList::AddRect(const Paint& paint, Rect rect, Color color) {
    // v grows downwards while y grows upwards, so the bottom left corner takes v = 1.
    const DrawVertex corners[] = {{rect.Min(), {0, 1}, color},
                                  {{rect.x, rect.Max().y}, {0, 0}, color},
                                  {rect.Max(), {1, 0}, color},
                                  {{rect.Max().x, rect.y}, {1, 1}, color}};
    AddQuads(paint, corners);
}

void DrawList::AddObjects(GameObject& root, const Matrix4& worldToScreen, float alpha, LayerMask layers) {
    // Renderers are claimed before alpha, area and layer are looked at, as cameras must leave out
    // the hidden ones too.
    const std::size_t firstClaimed = m_claimed.size();
    CollectRenderers(root, m_claimed);
    if (alpha <= 0)
        return;

    Batch* batch = nullptr;
    for (Renderer* renderer : std::span(m_claimed).subspan(firstClaimed)) {
        const Bounds onScreen = renderer->WorldBounds().Transformed(worldToScreen);
        const Rect area =
            Rect::FromMinMax(onScreen.Min().XY(), onScreen.Max().XY()).Intersection(m_clips.back().bounds);
        if (IsEmpty(area) || !layers.Contains(renderer->Object().Layer()))
            continue;
        // Opened at the first visible renderer, so a group with none leaves no empty batch.
        if (!batch)
            batch = &NewBatch({}, area);
        batch->area = Union(batch->area, area);
        batch->renderers.push_back(renderer);
        batch->worldToScreen = worldToScreen;
        batch->alpha = alpha;
    }
}

DrawList::Batch* DrawList::BatchFor(const Paint& paint, std::span<const DrawVertex> vertices) {
    const Clip& clip = m_clips.back();
    const Rect area = vertices.empty() ? Rect() : AreaOf(vertices).Intersection(clip.bounds);
    if (IsEmpty(area))
        return nullptr;

    // A backdrop reads what lies around it too, so it keeps its exact place in the order.
    const std::size_t reach = paint.mode == PaintMode::Backdrop ? 0 : std::min(m_batchCount, k_lookBack);
    // Walks back from the newest batch. If a label, an icon and a second label do not overlap, the
    // second label passes the icon and joins the first, provided paint and clip match.
    for (std::size_t passed = 0; passed < reach; ++passed) {
        Batch& batch = m_batches[m_batchCount - 1 - passed];
        // Renderer batches carry a default paint, which a plain coloured shape could equal, so
        // they are ruled out explicitly.
        if (batch.renderers.empty() && batch.paint == paint && batch.clip == clip) {
            batch.area = Union(batch.area, area);
            return &batch;
        }
        // Tested after the match, since a shape that joins a batch is still drawn after that
        // batch's own shapes. A backdrop is never passed: it would pick up a shape that belongs
        // above it.
        if (batch.area.Overlaps(area) || batch.paint.mode == PaintMode::Backdrop)
            break;
    }
    return &NewBatch(paint, area);
}

DrawList::Batch& DrawList::NewBatch(const Paint& paint, Rect area) {
    // Growing the vector may move the batches, so a Batch pointer holds only until the next call.
    if (m_batchCount == m_batches.size())
        m_batches.emplace_back();
    Batch& batch = m_batches[m_batchCount++];
    batch.paint = paint;
    batch.clip = m_clips.back();
    batch.area = area;
    // A reused batch still has its old contents. Its matrix and alpha are not reset here;
    // AddObjects sets them for the batches that have renderers.
    batch.indices.clear();
    batch.renderers.clear();
    return batch;
}

std::uint32_t DrawList::Append(std::span<const DrawVertex> vertices) {
    const auto first = std::uint32_t(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    return first;
}

} // namespace platform
