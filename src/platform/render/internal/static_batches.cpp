/*
 * Moves opaque meshes that have come to rest out of the renderer list and into merged meshes. In
 * each Absorb, Track compares a renderer with its record, Leave takes it out of its batch if
 * something differs or it was not seen, and Rebuild packs the stale batches at the end. Record and
 * batch find each other through the renderer's Life and the key, so a record's key must not change
 * while isBatched is set.
 */
#include "platform/render/internal/static_batches.h"

#include "platform/scene/game_object.h"

namespace platform::gl {
namespace {

// After a change a renderer is drawn by itself for this many frames, so one that keeps moving does
// not force a rebuild each time.
constexpr std::int64_t k_restingFrames = 120;
/// A larger mesh is worth a draw call of its own, and would make every rebuild of its batch slow.
constexpr std::size_t k_mostTriangles = 3000;

bool CanBatch(const MeshRenderer& renderer, bool simplerModels) {
    const Mesh* mesh = renderer.DrawnMesh(simplerModels);
    const Material& material = renderer.SharedMaterial();
    return mesh && !mesh->IsSkinned() && mesh->TriangleCount() <= k_mostTriangles && material.blend == Blend::Opaque &&
           material.ActiveKeywords().empty() && !material.IsFading();
}

} // namespace

std::size_t StaticBatches::Batch::IndexCountDownTo(float radius) const {
    // Relies on the order that Rebuild leaves. With radii 9, 4 and 1 and a limit of 3, the end
    // falls behind the second member, whose indexEnd covers the first two.
    const auto end =
        std::ranges::partition_point(members, [&](const Member& member) { return member.radius >= radius; });
    return end == members.begin() ? 0 : std::prev(end)->indexEnd;
}

void StaticBatches::Absorb(std::vector<Renderer*>& renderers, const Quality& quality) {
    ++m_frame;
    std::erase_if(renderers, [&](const Renderer* renderer) {
        const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(renderer);
        return meshRenderer && CanBatch(*meshRenderer, quality.simplerModels) &&
               Track(*meshRenderer, *meshRenderer->DrawnMesh(quality.simplerModels), quality.batchSquare);
    });

    for (auto& [renderer, record] : m_records) {
        // Not offered this time, or no longer fit for a batch. Each such frame pushes the return
        // back again.
        if (record.lastSeen != m_frame) {
            Leave(renderer, record);
            record.joinsAt = m_frame + k_restingFrames;
        }
    }
    // Must follow the loop above: a member whose record was already gone would make the lookup in
    // Rebuild throw.
    std::erase_if(m_records, [](const auto& entry) { return entry.first.HasEnded(); });
    std::erase_if(m_batches, [](const auto& entry) { return entry.second.members.empty(); });
    for (auto& [key, batch] : m_batches)
        if (batch.isStale)
            Rebuild(batch);
}

bool StaticBatches::Track(const MeshRenderer& renderer, const Mesh& mesh, float squareSize) {
    const Matrix4& transform = renderer.Object().LocalToWorld();
    const Vector3 cell = transform.TransformPoint(mesh.bounds.center) / squareSize;
    // Floored, not truncated: with squares of 32, a centre at x = -5 falls in cell -1 and one at 5
    // in cell 0.
    const Key key{FloorToInt(cell.x), FloorToInt(cell.z), &renderer.SharedMaterial(), renderer.Object().Layer(),
                  renderer.castShadows};

    const auto [place, isNew] = m_records.try_emplace(renderer.GetLife());
    Record& record = place->second;
    if (record.transform != transform || record.key != key || record.mesh != &mesh) {
        // Comes before the record is overwritten, because Leave finds the batch by the old key.
        Leave(renderer.GetLife(), record);
        // A renderer seen for the first time may join at once; one that changed has to rest first.
        record = {key, &mesh, transform, m_frame, isNew ? m_frame : m_frame + k_restingFrames};
    }
    record.lastSeen = m_frame;

    if (!record.isBatched && m_frame >= record.joinsAt) {
        Batch& batch = m_batches[key];
        batch.members.push_back({renderer.GetLife(), renderer.WorldBounds().extents.Length()});
        batch.isStale = record.isBatched = true;
    }
    return record.isBatched;
}

void StaticBatches::Leave(Life renderer, Record& record) {
    if (!std::exchange(record.isBatched, false))
        return;
    Batch& batch = m_batches.at(record.key);
    std::erase_if(batch.members, [&](const Batch::Member& member) { return member.renderer == renderer; });
    batch.isStale = true;
}

void StaticBatches::Rebuild(Batch& batch) {
    std::ranges::stable_sort(batch.members, std::greater(), &Batch::Member::radius);
    MeshPacker packer;
    for (Batch::Member& member : batch.members) {
        const Record& record = m_records.at(member.renderer);
        const Bounds bounds = record.mesh->bounds.Transformed(record.transform);
        // Starts afresh from the first member, so the bounds can also shrink when members have
        // left.
        if (&member == &batch.members.front())
            batch.bounds = bounds;
        batch.bounds.Encapsulate(bounds);
        packer.Add(*record.mesh, record.transform);
        member.indexEnd = packer.IndexCount();
    }
    batch.mesh = packer.Upload();
    batch.isStale = false;
}

} // namespace platform::gl
