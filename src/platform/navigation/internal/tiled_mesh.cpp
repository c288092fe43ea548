#include "platform/navigation/internal/tiled_mesh.h"

#include <DetourNode.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "platform/base/log.h"

namespace platform {
namespace {

/// Tiles and their polygons share the 22 bits of a polygon's number.
constexpr int k_maxTiles = 1 << 12;
constexpr int k_maxPolygonsPerTile = 1 << 10;
constexpr int k_maxSearchNodes = 32768;
constexpr std::size_t k_maxCorridor = 2048;
/// Places for kept answers about the nearest point: a power of two.
constexpr std::size_t k_keptNearestAnswers = 1024;

/// The squared distance across from `position` to the box around a polygon's corners, seen from above. Whatever point
/// `closestPointOnPoly` gives for the polygon lies over the polygon, on it or on its edges.
float SqrDistanceAcross(const dtMeshTile& tile, const dtPoly& polygon, Vector3 position) {
    const auto gapAlong = [&](int axis) {
        float low = k_infinity;
        float high = -k_infinity;
        for (int i = 0; i < polygon.vertCount; ++i) {
            const float at = tile.verts[polygon.verts[i] * 3 + axis];
            low = std::min(low, at);
            high = std::max(high, at);
        }
        return std::max({low - position[axis], position[axis] - high, 0.0f});
    };
    return Square(gapAlong(0)) + Square(gapAlong(2));
}

class NearestPolygon final : public dtPolyQuery {
public:
    NearestPolygon(const dtNavMeshQuery& query, Vector3 position, float radius)
        : m_query(query), m_position(position), m_sqrDistance(radius * radius) {
        NoteNearest();
    }

    const std::optional<MeshPoint>& Result() const { return m_nearest; }

    void process(const dtMeshTile* tile, dtPoly** polygons, dtPolyRef* references, int count) override {
        for (int i = 0; i < count; ++i) {
            if (IsSurelyFarther(*tile, *polygons[i]))
                continue;
            Vector3 point;
            m_query.closestPointOnPoly(references[i], &m_position.x, &point.x, nullptr);
            if (const float sqrDistance = (point - m_position).SqrLength(); sqrDistance <= m_sqrDistance) {
                m_sqrDistance = sqrDistance;
                m_nearest = {point, references[i]};
                NoteNearest();
            }
        }
    }

private:
    /// Far beyond the rounding of the nearest point, which may stray from the polygon's box by a few units in the last
    /// place.
    static constexpr float k_roundingMargin = 1e-3f;

    void NoteNearest() {
        const float reach = std::sqrt(m_sqrDistance) + k_roundingMargin;
        m_sqrFarther = reach * reach;
    }

    /// A polygon that lies farther across than the nearest point so far cannot give a nearer one, nor one as near.
    bool IsSurelyFarther(const dtMeshTile& tile, const dtPoly& polygon) const {
        return SqrDistanceAcross(tile, polygon, m_position) > m_sqrFarther;
    }

    const dtNavMeshQuery& m_query;
    Vector3 m_position;
    float m_sqrDistance;
    float m_sqrFarther = 0;
    std::optional<MeshPoint> m_nearest;
};

/// Whether the polygon that a link leads to has a link back to where it came from.
bool LinksBack(const dtNavMesh& mesh, dtPolyRef to, dtPolyRef from) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!to || dtStatusFailed(mesh.getTileAndPolyByRef(to, &tile, &poly)))
        return !to;
    for (unsigned link = poly->firstLink; link != DT_NULL_LINK; link = tile->links[link].next)
        if (tile->links[link].ref == from)
            return true;
    return false;
}

} // namespace

TiledMesh::TiledMesh(const NavSettings& settings) : m_corridor(k_maxCorridor), m_nearestAnswers(k_keptNearestAnswers) {
    const float width = TileWidth(settings);
    const dtNavMeshParams params{{0, 0, 0}, width, width, k_maxTiles, k_maxPolygonsPerTile};
    if (dtStatusFailed(m_mesh.init(&params)) || dtStatusFailed(m_query.init(&m_mesh, k_maxSearchNodes)))
        throw std::runtime_error("The navigation mesh could not be set up");
}

void TiledMesh::Replace(TileData tile) {
    m_regions.reset();
    std::ranges::fill(m_nearestAnswers, NearestAnswer{});
    m_mesh.removeTile(m_mesh.getTileRefAt(tile.coord.x, tile.coord.z, 0), nullptr, nullptr);
    m_tileBytes.erase(tile.coord);
    if (tile.bytes.empty())
        return;
    std::vector<unsigned char>& bytes = m_tileBytes[tile.coord] = std::move(tile.bytes);
    const bool fits = reinterpret_cast<const dtMeshHeader*>(bytes.data())->polyCount <= k_maxPolygonsPerTile;
    if (!fits || dtStatusFailed(m_mesh.addTile(bytes.data(), static_cast<int>(bytes.size()), 0, 0, nullptr)))
        LogError("Navigation tile ({}, {}) does not fit into the mesh", tile.coord.x, tile.coord.z);
}

// The search depends on nothing but the tiles and the question, so a kept answer is the one it would give.
std::optional<MeshPoint> TiledMesh::NearestPoint(Vector3 position, float radius) const {
    const std::array question{std::bit_cast<std::uint32_t>(position.x), std::bit_cast<std::uint32_t>(position.y),
                              std::bit_cast<std::uint32_t>(position.z), std::bit_cast<std::uint32_t>(radius)};
    std::size_t hash = 0;
    for (const std::uint32_t word : question)
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
    NearestAnswer& kept = m_nearestAnswers[(hash >> 32) & (k_keptNearestAnswers - 1)];
    if (!kept.isKept || kept.question != question)
        kept = {question, FindNearestPoint(position, radius), true};
    return kept.point;
}

std::optional<MeshPoint> TiledMesh::FindNearestPoint(Vector3 position, float radius) const {
    // The answer is nearly always close by, and a wide search visits thousands of polygons.
    constexpr float k_firstRadius = 1;
    constexpr float k_growth = 4;
    constexpr float k_widestRadius = 1000;
    radius = std::min(radius, k_widestRadius);
    for (float tried = k_firstRadius; tried < radius; tried *= k_growth) {
        if (const std::optional<MeshPoint> point = SearchAround(position, tried))
            return point;
    }
    return SearchAround(position, radius);
}

std::optional<MeshPoint> TiledMesh::SearchAround(Vector3 position, float radius) const {
    const Vector3 extents{radius, radius, radius};
    NearestPolygon nearest(m_query, position, radius);
    m_query.queryPolygons(&position.x, &extents.x, &m_filter, &nearest);
    return nearest.Result();
}

void TiledMesh::FindPath(const MeshPoint& start, const MeshPoint& end, NavPath& path) {
    path.Clear();
    int length = 0;
    m_query.findPath(start.polygon, end.polygon, &start.position.x, &end.position.x, &m_filter, m_corridor.data(),
                     &length, static_cast<int>(m_corridor.size()));
    if (length == 0)
        return;
    const dtPolyRef last = m_corridor[length - 1];
    Vector3 reached = end.position;
    if (last != end.polygon)
        m_query.closestPointOnPoly(last, &end.position.x, &reached.x, nullptr);

    int corners = 0;
    m_query.findStraightPath(&start.position.x, &reached.x, m_corridor.data(), length, &path.m_corners[0].x, nullptr,
                             nullptr, &corners, NavPath::k_maxCorners);
    path.m_cornerCount = corners;
    if (corners > 0)
        path.m_status = last == end.polygon ? PathStatus::Complete : PathStatus::Partial;
}

bool TiledMesh::IsReachable(const MeshPoint& start, const MeshPoint& end) {
    // A search leaves a polygon that the filter bars, but never enters one.
    if (start.polygon == end.polygon && m_mesh.isValidPolyRef(start.polygon))
        return true;
    if (CurrentRegions().answerReachability && Passes(start.polygon) && Passes(end.polygon))
        return RegionOf(start.polygon) == RegionOf(end.polygon);
    FindPath(start, end, m_probe);
    return m_probe.IsComplete();
}

const TiledMesh::Regions& TiledMesh::CurrentRegions() {
    if (m_regions)
        return *m_regions;
    m_regions = Regions{{}, false};
    const dtNavMesh& mesh = m_mesh;
    int polygons = 0;
    bool symmetric = true;
    m_regions->ofPolygon.resize(static_cast<std::size_t>(mesh.getMaxTiles()));
    for (int index = 0; index < mesh.getMaxTiles(); ++index) {
        const dtMeshTile* tile = mesh.getTile(index);
        if (!tile || !tile->header)
            continue;
        m_regions->ofPolygon[static_cast<std::size_t>(index)].assign(static_cast<std::size_t>(tile->header->polyCount),
                                                                     -1);
        polygons += tile->header->polyCount;
        for (int i = 0; i < tile->header->polyCount && symmetric; ++i)
            for (unsigned link = tile->polys[i].firstLink; link != DT_NULL_LINK; link = tile->links[link].next)
                symmetric = symmetric && LinksBack(mesh, tile->links[link].ref, mesh.getPolyRefBase(tile) | i);
    }
    int region = 0;
    std::size_t largest = 0;
    for (int index = 0; index < mesh.getMaxTiles(); ++index) {
        const dtMeshTile* tile = mesh.getTile(index);
        for (int i = 0; tile && tile->header && i < tile->header->polyCount; ++i)
            if (m_regions->ofPolygon[static_cast<std::size_t>(index)][static_cast<std::size_t>(i)] < 0)
                largest =
                    std::max(largest, FloodRegion(mesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(i), region++));
    }
    // A search keeps a node for each polygon and each side of a tile that it enters it from, so it cannot run out of
    // them here. The path that it finds passes no polygon twice (going round to enter one again from another side is
    // longer than going on from where it was entered first), so it fits the corridor when the largest region does.
    m_regions->answerReachability =
        symmetric && polygons * DT_MAX_STATES_PER_NODE <= k_maxSearchNodes && largest <= m_corridor.size();
    return *m_regions;
}

std::size_t TiledMesh::FloodRegion(dtPolyRef first, int region) {
    const dtNavMesh& mesh = m_mesh;
    m_floodStack.assign(1, first);
    const auto mark = [&](dtPolyRef polygon) {
        const unsigned tile = mesh.decodePolyIdTile(polygon);
        const unsigned index = mesh.decodePolyIdPoly(polygon);
        int& mine = m_regions->ofPolygon[tile][index];
        const bool fresh = mine < 0;
        if (fresh)
            mine = region;
        return fresh;
    };
    mark(first);
    if (!Passes(first))
        return 1;
    std::size_t size = 1;
    while (!m_floodStack.empty()) {
        const dtPolyRef polygon = m_floodStack.back();
        m_floodStack.pop_back();
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        mesh.getTileAndPolyByRefUnsafe(polygon, &tile, &poly);
        for (unsigned link = poly->firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
            const dtPolyRef next = tile->links[link].ref;
            if (next && Passes(next) && mark(next)) {
                m_floodStack.push_back(next);
                ++size;
            }
        }
    }
    return size;
}

int TiledMesh::RegionOf(dtPolyRef polygon) const {
    return m_regions->ofPolygon[m_mesh.decodePolyIdTile(polygon)][m_mesh.decodePolyIdPoly(polygon)];
}

bool TiledMesh::Passes(dtPolyRef polygon) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // The filter's own test, which the library does not export.
    return dtStatusSucceed(m_mesh.getTileAndPolyByRef(polygon, &tile, &poly)) &&
           (poly->flags & m_filter.getIncludeFlags()) != 0 && (poly->flags & m_filter.getExcludeFlags()) == 0;
}

} // namespace platform
