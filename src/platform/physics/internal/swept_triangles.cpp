/*
 * Casts a ray against the triangles of a placed mesh that lie near a body. CastRay takes them from
 * EntryFor, which gathers them anew only when the mesh's tree or frame differs or the reach leaves
 * the kept bounds. Vacant finds the slot for a new mesh, and Forget empties the slots for later
 * use.
 */
#include "platform/physics/internal/swept_triangles.h"

#include "platform/physics/internal/obstacle_cache.h"

namespace platform {
namespace {

/// How far past a sweep's reach the triangles are kept, so that a body at rest or slow keeps them for many steps.
constexpr float k_keptBeyond = 0.1f;

// Compared exactly, as triangles are kept for one placing of the mesh and the least move outdates
// them.
bool SameFrame(const OrientedBox& a, const OrientedBox& b) {
    return a.center == b.center && a.halfSize == b.halfSize && a.axes[0] == b.axes[0] && a.axes[1] == b.axes[1] &&
           a.axes[2] == b.axes[2];
}

} // namespace

std::optional<SurfacePoint> SweptTriangles::CastRay(const ColliderProxy& proxy, const PlacedMesh& mesh, const Ray& ray,
                                                    float length, const Bounds& reach) {
    const Entry& entry = EntryFor(proxy, mesh, reach);
    BoxSweep sweep = SweepInMesh(ray, 0, length, mesh);
    const BoundsTree<Triangle>::SweepReach reaches(sweep);
    std::optional<SurfacePoint> nearest;
    for (const KeptTriangle& part : entry.triangles.Parts()) {
        if (!reaches(part.box))
            continue;
        if (const std::optional<SurfacePoint> hit = platform::CastRay(ray, sweep.length, part.triangle)) {
            nearest = hit;
            // Each hit shortens the sweep, so a later triangle replaces it only from within that
            // distance.
            sweep.length = hit->distance;
        }
    }
    return nearest;
}

SweptTriangles::Entry& SweptTriangles::EntryFor(const ColliderProxy& proxy, const PlacedMesh& mesh,
                                                const Bounds& reach) {
    const auto found = std::ranges::find_if(m_entries, [&](const Entry& entry) {
        return entry.proxy == proxy.id && entry.tree == mesh.tree && SameFrame(*entry.frame, mesh.frame);
    });
    if (found != m_entries.end() && NearbySolids::Holds(found->bounds, reach))
        return *found;
    Entry& entry = found != m_entries.end() ? *found : Vacant();
    entry.proxy = proxy.id;
    entry.tree = mesh.tree;
    entry.frame = mesh.frame;
    // Extents of 1 are kept as 1.1, so a reach of the same size may shift by nearly 0.1 before a
    // new search.
    entry.bounds = {reach.center, reach.extents + Vector3::One() * k_keptBeyond};
    entry.triangles.Keep(mesh, mesh.ToLocal(entry.bounds));
    return entry;
}

void SweptTriangles::Forget() {
    for (Entry& entry : m_entries) {
        // A null tree marks the slot as free for Vacant.
        entry.tree.reset();
        entry.triangles.Clear();
    }
}

/// Its triangles' room is used again, so that a body lent these keeps allocating nothing once they have grown.
SweptTriangles::Entry& SweptTriangles::Vacant() {
    const auto forgotten = std::ranges::find(m_entries, nullptr, &Entry::tree);
    if (forgotten != m_entries.end())
        return *forgotten;
    if (m_entries.size() < k_mostEntries) {
        Entry& added = m_entries.emplace_back();
        added.triangles.Reserve(k_usualParts);
        return added;
    }
    // Slots are reused in turn: 0 to 7, then 0 again.
    return m_entries[m_nextVacant++ % k_mostEntries];
}

} // namespace platform
