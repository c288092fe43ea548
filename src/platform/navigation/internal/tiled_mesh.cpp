#include "platform/navigation/internal/tiled_mesh.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/log.h"

namespace platform {
namespace {

/// Tiles and their polygons share the 22 bits of a polygon's number.
constexpr int k_maxTiles = 1 << 12;
constexpr int k_maxPolygonsPerTile = 1 << 10;
constexpr int k_maxSearchNodes = 32768;
constexpr std::size_t k_maxCorridor = 2048;

class NearestPolygon final : public dtPolyQuery {
public:
    NearestPolygon(const dtNavMeshQuery& query, Vector3 position, float radius)
        : m_query(query), m_position(position), m_sqrDistance(radius * radius) {}

    const std::optional<MeshPoint>& Result() const { return m_nearest; }

    void process(const dtMeshTile*, dtPoly**, dtPolyRef* polygons, int count) override {
        for (const dtPolyRef polygon : std::span(polygons, count)) {
            Vector3 point;
            m_query.closestPointOnPoly(polygon, &m_position.x, &point.x, nullptr);
            if (const float sqrDistance = (point - m_position).SqrLength(); sqrDistance <= m_sqrDistance) {
                m_sqrDistance = sqrDistance;
                m_nearest = {point, polygon};
            }
        }
    }

private:
    const dtNavMeshQuery& m_query;
    Vector3 m_position;
    float m_sqrDistance;
    std::optional<MeshPoint> m_nearest;
};

} // namespace

TiledMesh::TiledMesh(const NavSettings& settings) : m_corridor(k_maxCorridor) {
    const float width = TileWidth(settings);
    const dtNavMeshParams params{{0, 0, 0}, width, width, k_maxTiles, k_maxPolygonsPerTile};
    if (dtStatusFailed(m_mesh.init(&params)) || dtStatusFailed(m_query.init(&m_mesh, k_maxSearchNodes)))
        throw std::runtime_error("The navigation mesh could not be set up");
}

void TiledMesh::Replace(TileData tile) {
    m_mesh.removeTile(m_mesh.getTileRefAt(tile.coord.x, tile.coord.z, 0), nullptr, nullptr);
    m_tileBytes.erase(tile.coord);
    if (tile.bytes.empty())
        return;
    std::vector<unsigned char>& bytes = m_tileBytes[tile.coord] = std::move(tile.bytes);
    const bool fits = reinterpret_cast<const dtMeshHeader*>(bytes.data())->polyCount <= k_maxPolygonsPerTile;
    if (!fits || dtStatusFailed(m_mesh.addTile(bytes.data(), static_cast<int>(bytes.size()), 0, 0, nullptr)))
        LogError("Navigation tile ({}, {}) does not fit into the mesh", tile.coord.x, tile.coord.z);
}

std::optional<MeshPoint> TiledMesh::NearestPoint(Vector3 position, float radius) const {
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

} // namespace platform
