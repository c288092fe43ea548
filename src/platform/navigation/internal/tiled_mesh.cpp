#include "platform/navigation/internal/tiled_mesh.h"

#include <DetourCommon.h>
#include <DetourNode.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>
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
/// Places for the points that searches gave over their polygons: a power of two.
constexpr std::size_t k_keptPointsOnMesh = 512;

std::array<std::uint32_t, 3> BitsOf(Vector3 position) {
    return {std::bit_cast<std::uint32_t>(position.x), std::bit_cast<std::uint32_t>(position.y),
            std::bit_cast<std::uint32_t>(position.z)};
}

template <std::size_t N>
std::size_t HashOf(const std::array<std::uint32_t, N>& words) {
    std::size_t hash = 0;
    for (const std::uint32_t word : words)
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
    return hash >> 32;
}

/// The corners of a polygon, seen from above.
struct Outline {
    struct Corner {
        float x;
        float z;
    };

    std::array<Corner, DT_VERTS_PER_POLYGON> corners{};
    std::size_t count = 0;

    Outline(const dtMeshTile& tile, const dtPoly& polygon) : count(polygon.vertCount) {
        for (std::size_t i = 0; i < count; ++i) {
            const float* corner = &tile.verts[polygon.verts[i] * 3];
            corners[i] = {corner[0], corner[2]};
        }
    }

    /// Zero within the outline, by the crossings of a ray.
    float SqrDistanceFrom(float x, float z) const {
        bool isInside = false;
        float nearest = k_infinity;
        for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
            const Corner a = corners[j];
            const Corner b = corners[i];
            if ((b.z > z) != (a.z > z) && x < (a.x - b.x) * (z - b.z) / (a.z - b.z) + b.x)
                isInside = !isInside;
            const float ex = b.x - a.x;
            const float ez = b.z - a.z;
            const float length = ex * ex + ez * ez;
            const float along = length > 0 ? std::clamp(((x - a.x) * ex + (z - a.z) * ez) / length, 0.0f, 1.0f) : 0;
            nearest = std::min(nearest, Square(a.x + along * ex - x) + Square(a.z + along * ez - z));
        }
        return isInside ? 0 : nearest;
    }
};

/// How far below or above the polygon's heights `y` lies, squared, less a margin for heights that a detail triangle's
/// interpolation takes a little beyond its corners. With the squared distance to the outline, it is never more than
/// the squared distance to whatever point `closestPointOnPoly` gives for the polygon, which lies over the polygon, on
/// it or on its edges, at a height of its detail triangles, but for rounding.
float SqrGapInHeight(const dtMeshTile& tile, const dtPoly& polygon, float y) {
    if (polygon.getType() == DT_POLYTYPE_OFFMESH_CONNECTION || !tile.detailMeshes)
        return 0;
    const dtPolyDetail& detail = tile.detailMeshes[&polygon - tile.polys];
    float low = k_infinity;
    float high = -k_infinity;
    const auto note = [&](const float* corner) {
        low = std::min(low, corner[1]);
        high = std::max(high, corner[1]);
    };
    for (int i = 0; i < polygon.vertCount; ++i)
        note(&tile.verts[polygon.verts[i] * 3]);
    for (unsigned i = 0; i < detail.vertCount; ++i)
        note(&tile.detailVerts[(detail.vertBase + i) * 3]);
    constexpr float k_margin = 0.01f;
    constexpr float k_marginOfRise = 1e-3f;
    return Square(std::max(std::max(low - y, y - high) - k_margin - k_marginOfRise * (high - low), 0.0f));
}

bool ClosestPointByLibrary(const dtNavMeshQuery& query, dtPolyRef polygon, const Vector3& position, Vector3& closest) {
    bool isOver = false;
    query.closestPointOnPoly(polygon, &position.x, &closest.x, &isOver);
    return isOver;
}

/// The height of a polygon's detail mesh at a point over it, found as the library finds it: the first of its detail
/// triangles, in their order, that the library's own test finds the point over. Most of a large polygon's triangles lie
/// well away from the point seen from above, and those are passed over before the test, by a slack far beyond what the
/// test's rounding and tolerance could take a point outside its triangle by. Empty when the library would look further,
/// to the detail mesh's edges.
std::optional<float> DetailHeightOver(const dtMeshTile& tile, const dtPoly& polygon, const float* position,
                                      float polygonSpan) {
    constexpr float k_slack = 0.01f;
    constexpr float k_slackOfSpan = 1e-3f;
    const float slack = k_slack + k_slackOfSpan * polygonSpan;
    const float x = position[0];
    const float z = position[2];
    const dtPolyDetail& detail = tile.detailMeshes[&polygon - tile.polys];
    const float* detailCorners = &tile.detailVerts[detail.vertBase * 3];
    const auto corner = [&](unsigned char index) {
        return index < polygon.vertCount ? &tile.verts[polygon.verts[index] * 3]
                                         : &detailCorners[(index - polygon.vertCount) * 3];
    };
    const auto isApart = [slack](float at, float a, float b, float c) {
        return (a > at + slack && b > at + slack && c > at + slack) ||
               (a < at - slack && b < at - slack && c < at - slack);
    };
    const unsigned char* triangles = &tile.detailTris[detail.triBase * 4];
    for (unsigned i = 0; i < detail.triCount; ++i) {
        const unsigned char* triangle = &triangles[i * 4];
        const float* a = corner(triangle[0]);
        const float* b = corner(triangle[1]);
        const float* c = corner(triangle[2]);
        if (isApart(z, a[2], b[2], c[2]) || isApart(x, a[0], b[0], c[0]))
            continue;
        float height = 0;
        if (dtClosestHeightPointTriangle(position, a, b, c, height))
            return height;
    }
    return std::nullopt;
}

/// The nearest point of the polygons that a query passes, in the order that it passes them: of those at the least
/// distance within the radius, the last one's.
class NearestPolygon final : public dtPolyQuery {
public:
    NearestPolygon(const dtNavMeshQuery& query, Vector3 position, float radius)
        : m_query(query), m_position(position), m_sqrDistance(radius * radius) {
        NoteNearest();
    }

    /// A search from a point on the mesh, over `polygon`: no polygon comes nearer than that one, at no distance, so
    /// only the polygons that tie with it are measured.
    static NearestPolygon Tying(const dtNavMeshQuery& query, Vector3 onMesh, dtPolyRef polygon) {
        NearestPolygon ties(query, onMesh, 0);
        ties.m_onMeshPolygon = polygon;
        return ties;
    }

    const std::optional<MeshPoint>& Result() const { return m_nearest; }
    /// Whether the position lies over the polygon of the result, seen from above.
    bool IsOverResult() const { return m_isOverNearest; }

    void process(const dtMeshTile* tile, dtPoly** polygons, dtPolyRef* references, int count) override {
        for (int first = 0; first < count; first += k_batch)
            ProcessBatch(*tile, polygons + first, references + first, std::min(k_batch, count - first));
    }

private:
    /// As many as a query passes at once.
    static constexpr int k_batch = 32;
    /// Far beyond the rounding of the nearest point, which may stray from the polygon by a few units in the last place.
    static constexpr float k_roundingMargin = 1e-3f;

    struct Candidate {
        float sqrDistanceAcross;
        int index;
    };

    // Which polygon wins does not depend on the order that they are measured in, so the nearest outlines go first: the
    // point that one of them gives rules out most of the others unmeasured.
    void ProcessBatch(const dtMeshTile& tile, dtPoly** polygons, const dtPolyRef* references, int count) {
        std::array<Candidate, k_batch> candidates{};
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            if (references[i] == m_onMeshPolygon) {
                // Its nearest point to a point over it keeps that point across and takes its height there, which is
                // the point itself.
                Offer({m_position, references[i]}, 0, true, m_passed + i);
                continue;
            }
            const float across = Outline(tile, *polygons[i]).SqrDistanceFrom(m_position.x, m_position.z);
            if (!(across > m_sqrFarther))
                candidates[static_cast<std::size_t>(kept++)] = {std::isnan(across) ? -k_infinity : across, i};
        }
        std::sort(candidates.begin(), candidates.begin() + kept,
                  [](const Candidate& a, const Candidate& b) { return a.sqrDistanceAcross < b.sqrDistanceAcross; });
        for (const Candidate& candidate : std::span(candidates).first(static_cast<std::size_t>(kept))) {
            // A polygon that lies farther than the nearest point so far cannot give a nearer one, nor one as near.
            if (candidate.sqrDistanceAcross > m_sqrFarther)
                break;
            const float heightGap = SqrGapInHeight(tile, *polygons[candidate.index], m_position.y);
            if (candidate.sqrDistanceAcross + heightGap > m_sqrFarther)
                continue;
            MeshPoint point{{}, references[candidate.index]};
            const bool isOver = ClosestPointOnPolygon(m_query, tile, *polygons[candidate.index], point.polygon,
                                                      m_position, point.position);
            Offer(point, (point.position - m_position).SqrLength(), isOver, m_passed + candidate.index);
        }
        m_passed += count;
    }

    /// Takes the point if it is nearer, or as near and passed later.
    void Offer(const MeshPoint& point, float sqrDistance, bool isOver, int passed) {
        const bool isLater = !m_nearest || passed > m_nearestPassed;
        if (sqrDistance < m_sqrDistance || (sqrDistance == m_sqrDistance && isLater)) {
            m_sqrDistance = sqrDistance;
            m_nearest = point;
            m_nearestPassed = passed;
            m_isOverNearest = isOver;
            NoteNearest();
        }
    }

    void NoteNearest() {
        const float reach = std::sqrt(m_sqrDistance) + k_roundingMargin;
        m_sqrFarther = reach * reach;
    }

    const dtNavMeshQuery& m_query;
    Vector3 m_position;
    float m_sqrDistance;
    float m_sqrFarther = 0;
    std::optional<MeshPoint> m_nearest;
    int m_nearestPassed = 0;
    bool m_isOverNearest = false;
    dtPolyRef m_onMeshPolygon = 0;
    /// How many polygons the query passed before this batch.
    int m_passed = 0;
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

// A point over the polygon, seen from above, keeps its place across and takes the detail mesh's height there; any
// other point is left to the library.
bool ClosestPointOnPolygon(const dtNavMeshQuery& query, const dtMeshTile& tile, const dtPoly& polygon,
                           dtPolyRef reference, const Vector3& position, Vector3& closest) {
    if (polygon.getType() == DT_POLYTYPE_OFFMESH_CONNECTION || !tile.detailMeshes || !std::isfinite(position.x) ||
        !std::isfinite(position.y) || !std::isfinite(position.z))
        return ClosestPointByLibrary(query, reference, position, closest);
    std::array<float, DT_VERTS_PER_POLYGON * 3> corners{};
    float low[2] = {k_infinity, k_infinity};
    float high[2] = {-k_infinity, -k_infinity};
    for (int i = 0; i < polygon.vertCount; ++i) {
        const float* corner = &tile.verts[polygon.verts[i] * 3];
        std::copy_n(corner, 3, &corners[static_cast<std::size_t>(i) * 3]);
        for (const int axis : {0, 1}) {
            low[axis] = std::min(low[axis], corner[axis * 2]);
            high[axis] = std::max(high[axis], corner[axis * 2]);
        }
    }
    if (!dtPointInPolygon(&position.x, corners.data(), polygon.vertCount))
        return ClosestPointByLibrary(query, reference, position, closest);
    // The detail mesh's corners lie within the polygon's outline, seen from above.
    const float span = std::max(high[0] - low[0], high[1] - low[1]);
    if (const std::optional<float> height = DetailHeightOver(tile, polygon, &position.x, span)) {
        closest = {position.x, *height, position.z};
        return true;
    }
    return ClosestPointByLibrary(query, reference, position, closest);
}

TiledMesh::TiledMesh(const NavSettings& settings)
    : m_corridor(k_maxCorridor), m_nearestAnswers(k_keptNearestAnswers), m_pointsOnMesh(k_keptPointsOnMesh) {
    const float width = TileWidth(settings);
    const dtNavMeshParams params{{0, 0, 0}, width, width, k_maxTiles, k_maxPolygonsPerTile};
    if (dtStatusFailed(m_mesh.init(&params)) || dtStatusFailed(m_query.init(&m_mesh, k_maxSearchNodes)))
        throw std::runtime_error("The navigation mesh could not be set up");
}

void TiledMesh::Replace(TileData tile) {
    m_regions.reset();
    std::ranges::fill(m_nearestAnswers, NearestAnswer{});
    std::ranges::fill(m_pointsOnMesh, PointOnMesh{});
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
    const std::array<std::uint32_t, 3> place = BitsOf(position);
    const std::array question{place[0], place[1], place[2], std::bit_cast<std::uint32_t>(radius)};
    NearestAnswer& kept = m_nearestAnswers[HashOf(question) & (k_keptNearestAnswers - 1)];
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
    // A point that a search gave is often asked about again, snapped to the mesh and then tested for being on it.
    if (const PointOnMesh* given = GivenPointAt(position)) {
        const float first = k_firstRadius < radius ? k_firstRadius : radius;
        if (std::optional<MeshPoint> point = SearchTies(position, first, given->polygon))
            return point;
    }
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
    NoteGiven(nearest.Result(), nearest.IsOverResult());
    return nearest.Result();
}

// The first search of the question's own would find the polygon that the point lies on, at no distance, and so end
// with the last polygon at no distance; this search measures only the polygons that may tie.
std::optional<MeshPoint> TiledMesh::SearchTies(Vector3 onMesh, float radius, dtPolyRef polygon) const {
    const Vector3 extents{radius, radius, radius};
    NearestPolygon ties = NearestPolygon::Tying(m_query, onMesh, polygon);
    m_query.queryPolygons(&onMesh.x, &extents.x, &m_filter, &ties);
    NoteGiven(ties.Result(), ties.IsOverResult());
    return ties.Result();
}

void TiledMesh::NoteGiven(const std::optional<MeshPoint>& point, bool isOverPolygon) const {
    if (!point || !isOverPolygon)
        return;
    const std::array position = BitsOf(point->position);
    m_pointsOnMesh[HashOf(position) & (k_keptPointsOnMesh - 1)] = {position, point->polygon};
}

const TiledMesh::PointOnMesh* TiledMesh::GivenPointAt(Vector3 position) const {
    const std::array bits = BitsOf(position);
    const PointOnMesh& kept = m_pointsOnMesh[HashOf(bits) & (k_keptPointsOnMesh - 1)];
    return kept.polygon != 0 && kept.position == bits ? &kept : nullptr;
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
