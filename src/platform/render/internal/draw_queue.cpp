/*
 * Turns renderers and batches into a sorted list of draw items for one view. Collect filters and
 * culls them, sorts what remains and only then builds the effects, because neighbours in the final
 * order can share one range of indices. The list and the effect geometry are reused, so the span
 * that Collect returns holds only until its next call.
 */
#include "platform/render/internal/draw_queue.h"

#include "platform/scene/game_object.h"

namespace platform::gl {
namespace {

using EffectVertex = EffectGeometry::Vertex;
// Counts and offsets must match the members of the vertex, in which the geometry is uploaded.
constexpr Attribute k_effectAttributes[] = {{3, GL_FLOAT, offsetof(EffectVertex, position)},
                                            {4, GL_FLOAT, offsetof(EffectVertex, color)},
                                            {2, GL_FLOAT, offsetof(EffectVertex, uv)},
                                            {3, GL_FLOAT, offsetof(EffectVertex, normal)}};

/// Where order makes no difference to the picture, effects are grouped by material so that they can share a draw call.
auto SortKey(const DrawItem& item) {
    // Distances 5 and 20 are drawn in that order before the sky, and as 20, 5 from the sky on, so
    // that blended surfaces cover what lies behind them. Additive effects sum to the same in any
    // order. Ungrouped items have a null material in the key and go by distance alone.
    const bool isBeforeSky = item.queue < Material::k_skyQueue;
    const bool isGrouped = item.effect && (isBeforeSky || item.material->blend == Blend::Additive);
    return std::tuple(item.queue, isGrouped ? item.material : nullptr, isBeforeSky ? item.distance : -item.distance);
}

} // namespace

bool DrawQueue::Request::Accepts(const Material& material, int layer, bool castShadows) const {
    // A fading material counts as see-through even if its blend is opaque, and so passes only the
    // Everything filter.
    const bool isSolid = material.blend == Blend::Opaque && !material.IsFading();
    return contents.layers.Contains(layer) &&
           (filter == Filter::Everything || (isSolid && (castShadows || filter == Filter::Ground)));
}

float DrawQueue::Request::SmallestRadiusIn(const Bounds& bounds) const {
    // The limit grows with distance: at a smallestDetail of 0.01, something 50 metres away needs a
    // radius of 0.5. It is measured from the contents' viewer, not from the eye of the view.
    return Distance(bounds.ClosestPoint(contents.viewer), contents.viewer) * contents.smallestDetail;
}

DrawItem DrawQueue::Request::ItemFor(const Material& material, const Bounds& bounds) const {
    // Fading raises a material to the transparent queue at least, where it is sorted from far to
    // near.
    return {.material = &material,
            .queue = std::max(material.renderQueue, material.IsFading() ? Material::k_transparentQueue : 0),
            .distance = Dot(bounds.center - view.eye, view.Forward())};
}

DrawQueue::DrawQueue(Gpu& gpu) : m_gpu(gpu), m_effectMesh(k_effectAttributes, sizeof(EffectVertex)) {}

std::span<const DrawItem> DrawQueue::Collect(const View& view, const Contents& contents, Filter filter) {
    const Request request{view, Frustum(view.viewProjection), contents, filter};
    m_items.clear();
    if (contents.batches)
        AddBatches(request);
    for (const Renderer* renderer : contents.renderers) {
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer))
            AddMesh(request, *mesh);
        else if (const auto* effect = dynamic_cast<const EffectRenderer*>(renderer))
            AddEffect(request, *effect);
    }
    // Must come before BuildEffects, which merges neighbours. Items with equal keys keep the order
    // in which they were collected.
    std::ranges::stable_sort(m_items, {}, SortKey);
    BuildEffects(view);
    return m_items;
}

void DrawQueue::AddBatches(const Request& request) {
    for (const auto& [key, batch] : request.contents.batches->Batches()) {
        if (!request.Accepts(*key.material, key.layer, key.castShadows) || !request.frustum.Intersects(batch.bounds))
            continue;
        DrawItem item = request.ItemFor(*key.material, batch.bounds);
        item.mesh = &*batch.mesh;
        // The batch gives fewer indices if its smaller parts are not worth drawing; with none left
        // it gets no item.
        item.indexCount = batch.IndexCountDownTo(request.SmallestRadiusIn(batch.bounds));
        if (item.indexCount > 0)
            m_items.push_back(item);
    }
}

void DrawQueue::AddMesh(const Request& request, const MeshRenderer& renderer) {
    const Mesh* mesh = renderer.DrawnMesh(request.contents.simplerModels);
    if (!mesh || !request.Accepts(renderer.SharedMaterial(), renderer.Object().Layer(), renderer.castShadows))
        return;
    const auto* skin = mesh->IsSkinned() ? dynamic_cast<const SkinnedMeshRenderer*>(&renderer) : nullptr;
    const Bounds bounds = renderer.WorldBounds();
    // A character is seen at any distance, on every preset.
    const bool isLeftOut =
        skin ? request.filter == Filter::Ground : bounds.extents.Length() < request.SmallestRadiusIn(bounds);
    if (isLeftOut || !request.frustum.Intersects(bounds))
        return;

    // Comes after every test, so that a renderer that was left out is not marked.
    renderer.MarkDrawn();
    DrawItem& item = m_items.emplace_back(request.ItemFor(renderer.SharedMaterial(), bounds));
    item.mesh = &m_gpu.MeshOf(*mesh);
    item.indexCount = mesh->indices.size();
    item.transform = renderer.Object().LocalToWorld();
    item.skin = skin;
}

void DrawQueue::AddEffect(const Request& request, const EffectRenderer& renderer) {
    if (request.filter != Filter::Everything || !request.contents.layers.Contains(renderer.Object().Layer()))
        return;
    const Bounds bounds = renderer.WorldBounds();
    if (!request.frustum.Intersects(bounds))
        return;
    DrawItem& item = m_items.emplace_back(request.ItemFor(renderer.SharedMaterial(), bounds));
    item.mesh = &m_effectMesh;
    // The range of indices is filled in by BuildEffects, once the order is known.
    item.effect = &renderer;
}

void DrawQueue::BuildEffects(const View& view) {
    m_geometry.vertices.clear();
    m_geometry.indices.clear();
    DrawItem* run = nullptr;
    for (DrawItem& item : m_items) {
        if (!item.effect) {
            run = nullptr;
            continue;
        }
        // The first item of a run stands for all of it. Two effects of one material and then one
        // of another, with 6 indices each, give the first item 12 indices from 0, the second none
        // and the third 6 from 12. A mesh in between ends the run, as it has to be drawn between
        // them.
        if (!run || run->material != item.material) {
            run = &item;
            run->firstIndex = m_geometry.indices.size();
        }
        item.effect->Build(view, m_geometry);
        run->indexCount = m_geometry.indices.size() - run->firstIndex;
    }
    // Removes the effects that joined a run and whatever has nothing to draw. This waits until the
    // loop is over, because `run` points into the list.
    std::erase_if(m_items, [](const DrawItem& item) { return item.indexCount == 0; });
    // With no indices at all, no effect item is left that would read the mesh.
    if (!m_geometry.indices.empty())
        m_effectMesh.Upload<EffectVertex>(m_geometry.vertices, m_geometry.indices, GL_STREAM_DRAW);
}

} // namespace platform::gl
