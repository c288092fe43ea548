#include "platform/physics/internal/obstacle_cache.h"

#include <cstring>

#include "platform/math/lanes.h"

namespace platform {
namespace {

/// How far beyond a stride's reach the solids and the triangles are kept: a few frames of running.
constexpr float k_keptMargin = 0.6f;
/// And further below, so that the ray that feels for the slope under a standing character is held as well.
constexpr float k_keptBelow = 0.45f;
/// How far the triangles are moved ahead of a walker within that margin. Making them anew costs mostly the walk down
/// the mesh's tree, however few it finds, so a running walker should leave them seldom.
constexpr float k_trianglesAhead = 0.5f;

/// `ahead` moves the region within its margin.
Bounds KeptAround(const Bounds& reach, Vector3 ahead = {}) {
    const Vector3 below = Vector3::Up() * (k_keptBelow / 2);
    return {reach.center - below + ahead, reach.extents + Vector3::One() * k_keptMargin + below};
}

/// How far a walker may go from where a triangle's gap was measured before it is measured again: the farther, the
/// more often the plane of an old gap fails to rule out a triangle that a new one would, and the nearer, the more
/// gaps are measured. Of 0.1 to 0.45 m, 0.2 m cost the fight least.
constexpr float k_freshGap = 0.2f;
/// And how near the old gap's plane must have come to the capsule: one that still keeps the triangle further away
/// rules it out as well as a new one would. Of 0.02 to 0.3 m, 0.05 m cost the fight least.
constexpr float k_nearPlane = 0.05f;

/// Whether the walker has gone far from where `gap` was measured, and the gap's plane no longer keeps the triangle
/// out of a stride's way. The plane holds wherever the walker is, so the answers are the same either way.
bool IsWorthMeasuringAgain(const SurfacePoint& gap, Vector3 from, Vector3 feet) {
    return SqrDistance(from, feet) > Square(k_freshGap) && gap.distance + Dot(gap.normal, feet - from) < k_nearPlane;
}
/// Room for the triangles of rough ground around a walker, so that a warm walker seldom needs more.
constexpr std::size_t k_usualParts = 512;
/// And for the meshes that meet there.
constexpr std::size_t k_usualMeshes = 4;

} // namespace

void ObstacleCache::AddTriangles(const ColliderProxy& proxy, const PlacedMesh& mesh, const Bounds& reach,
                                 const Bounds& near, Vector3 heading, CapsuleMover& mover) {
    Entry& entry = EntryFor(proxy, mesh, reach, heading, mover.CurrentWalker().body);
    const BoxReach query(BoundsTree<Triangle>::QueryBox(mesh.ToLocal(near)));
    for (Part& part : PartsOf(entry)) {
        if (!query(part.box))
            continue;
        if (!part.gap || IsWorthMeasuringAgain(*part.gap, part.from, mover.Origin()))
            Measure(part, mover);
        mover.AddObstacle(*part.faced, *part.gap, part.from);
    }
}

/// Out of line, so that the loop over the kept parts, which seldom calls it, keeps its query in registers.
void ObstacleCache::Measure(Part& part, const CapsuleMover& mover) {
    if (!part.faced)
        part.faced.emplace(part.triangle);
    part.gap = mover.GapAt(*part.faced);
    part.from = mover.Origin();
}

ObstacleCache::Entry& ObstacleCache::EntryFor(const ColliderProxy& proxy, const PlacedMesh& mesh, const Bounds& reach,
                                              Vector3 heading, const Capsule& body) {
    if (!NearbySolids::Holds(m_bounds, reach) || !SameBits(m_body, body)) {
        m_earlierGapsHold = SameBits(m_body, body);
        std::swap(m_entries, m_earlierEntries);
        m_parts.swap(m_earlierParts);
        m_earlierLive = m_liveEntries;
        m_liveEntries = 0;
        m_parts.clear();
        m_bounds = KeptAround(reach, heading * k_trianglesAhead);
        m_body = body;
    }
    return KeptEntry(proxy, mesh);
}

std::optional<ObstacleCache::Kept> ObstacleCache::KeptWithin(const ColliderProxy& proxy, const PlacedMesh& mesh,
                                                             const Bounds& bounds) {
    if (!NearbySolids::Holds(m_bounds, bounds))
        return std::nullopt;
    Entry* found = LiveEntry(proxy, mesh);
    return found ? std::optional<Kept>({PartsOf(*found), found->answers}) : std::nullopt;
}

ObstacleCache::Entry* ObstacleCache::LiveEntry(const ColliderProxy& proxy, const PlacedMesh& mesh) {
    const auto live = std::span(m_entries).first(m_liveEntries);
    const auto found = std::ranges::find(live, proxy.id, &Entry::proxy);
    return found != live.end() && found->tree == mesh.tree && SameBits(*found->frame, mesh.frame) ? &*found : nullptr;
}

ObstacleCache::Entry& ObstacleCache::KeptEntry(const ColliderProxy& proxy, const PlacedMesh& mesh) {
    if (Entry* kept = LiveEntry(proxy, mesh))
        return *kept;
    const auto live = std::span(m_entries).first(m_liveEntries);
    const auto found = std::ranges::find(live, proxy.id, &Entry::proxy);
    const auto index = static_cast<std::size_t>(found - live.begin());
    if (index == m_liveEntries) {
        if (m_entries.empty()) {
            // Only once it walks: many controllers never do.
            m_entries.reserve(k_usualMeshes);
            m_parts.reserve(k_usualParts);
        }
        if (m_liveEntries == m_entries.size())
            m_entries.emplace_back();
        ++m_liveEntries;
    } else if (found->first + found->count == m_parts.size()) {
        m_parts.resize(found->first);
    }
    Entry& entry = m_entries[index];
    entry.proxy = proxy.id;
    entry.tree = mesh.tree;
    entry.frame = mesh.frame;
    entry.first = m_parts.size();
    entry.answers = {};
    KeepTriangles(mesh, entry, mesh.ToLocal(m_bounds), EarlierEntry(proxy, mesh));
    entry.count = m_parts.size() - entry.first;
    return entry;
}

const ObstacleCache::Entry* ObstacleCache::EarlierEntry(const ColliderProxy& proxy, const PlacedMesh& mesh) const {
    const auto earlier = std::span(m_earlierEntries).first(m_earlierLive);
    const auto found = std::ranges::find(earlier, proxy.id, &Entry::proxy);
    return found != earlier.end() && found->tree == mesh.tree && SameBits(*found->frame, mesh.frame) ? &*found
                                                                                                     : nullptr;
}

void ObstacleCache::KeepTriangles(const PlacedMesh& mesh, Entry& entry, const Bounds& region, const Entry* earlier) {
    entry.region = BoundsTree<Triangle>::QueryBox(region);
    const std::span<const Part> before =
        earlier ? std::span<const Part>(m_earlierParts).subspan(earlier->first, earlier->count)
                : std::span<const Part>();
    std::size_t next = 0;
    mesh.tree->Tree().ForEach(region, [&](const Triangle& local, const btDbvtVolume& box) {
        // The walk meets the triangles in the tree's order, as the walk before met those it kept. Of those, the ones
        // that reach into this region are met here too, so the next of them that does is this triangle or one still
        // to come.
        while (next < before.size() && !BoundsTree<Triangle>::Touches(before[next].box, entry.region))
            ++next;
        if (next < before.size() && before[next].local == &local) {
            m_parts.push_back(before[next++]);
            if (!m_earlierGapsHold)
                m_parts.back().gap.reset();
            return;
        }
        m_parts.push_back({box, mesh.ToWorld(local), std::nullopt, std::nullopt, {}, &local});
    });
}

// The three axes at once.
bool NearbySolids::Holds(const Bounds& outer, const Bounds& inner) {
    constexpr float k_spare = 0.01f;
    constexpr unsigned k_axes = 0b111;
    const Lanes center = AxisLanes(outer.center);
    const Lanes extents = AxisLanes(outer.extents);
    const Lanes innerCenter = AxisLanes(inner.center);
    const Lanes innerExtents = AxisLanes(inner.extents);
    const Lanes low = center - extents + Splat(k_spare);
    const Lanes high = center + extents - Splat(k_spare);
    return (LaneBits((low <= innerCenter - innerExtents) & (high >= innerCenter + innerExtents)) & k_axes) == k_axes;
}

void NearbySolids::Keep(ColliderIndex& index, const Bounds& reach) {
    m_bounds = KeptAround(reach);
    m_mark = index.MarkSolids();
    m_leaves.clear();
    index.ForEachSolidWithBox(
        m_bounds, [&](ColliderProxy& proxy, const btDbvtVolume& box) { m_leaves.push_back({&proxy, box}); });
}

} // namespace platform
