#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <map>
#include <optional>

#include "platform/navigation/internal/tile_builder.h"
#include "platform/navigation/nav_path.h"

namespace platform {

struct MeshPoint {
    Vector3 position;
    dtPolyRef polygon = 0;
};

/// `dtNavMeshQuery::closestPointOnPoly` of a polygon of `tile`: the same point, without testing the detail triangles
/// that lie away from a position over the polygon. Returns whether the position lies over the polygon, seen from above.
bool ClosestPointOnPolygon(const dtNavMeshQuery& query, const dtMeshTile& tile, const dtPoly& polygon,
                           dtPolyRef reference, const Vector3& position, Vector3& closest);

/// The tiles of one surface, and the searches over them.
class TiledMesh {
public:
    explicit TiledMesh(const NavSettings& settings);

    void Replace(TileData tile);

    /// Within a true radius, where Detour would search a box and favour what lies below.
    std::optional<MeshPoint> NearestPoint(Vector3 position, float radius) const;
    void FindPath(const MeshPoint& start, const MeshPoint& end, NavPath& path);
    /// Whether `FindPath` between the two would be complete, mostly without searching.
    bool IsReachable(const MeshPoint& start, const MeshPoint& end);

private:
    /// Polygons are numbered by connected region; one that the filter bars has a region of its own.
    struct Regions {
        /// By tile index, then by polygon.
        std::vector<std::vector<int>> ofPolygon;
        /// Whether sharing a region means the same as a complete path: every link has its way back, and no search
        /// can run out of nodes or corridor on this mesh.
        bool answerReachability;
    };

    /// A question about the nearest point and its answer, kept until the tiles change.
    struct NearestAnswer {
        std::array<std::uint32_t, 4> question{};
        std::optional<MeshPoint> point;
        bool isKept = false;
    };

    /// A point that a search gave, lying over its polygon; kept until the tiles change.
    struct PointOnMesh {
        std::array<std::uint32_t, 3> position{};
        dtPolyRef polygon = 0;
    };

    std::optional<MeshPoint> FindNearestPoint(Vector3 position, float radius) const;
    std::optional<MeshPoint> SearchAround(Vector3 position, float radius) const;
    std::optional<MeshPoint> SearchTies(Vector3 onMesh, float radius, dtPolyRef polygon) const;
    void NoteGiven(const std::optional<MeshPoint>& point, bool isOverPolygon) const;
    const PointOnMesh* GivenPointAt(Vector3 position) const;
    const Regions& CurrentRegions();
    /// Returns the number of polygons in the region.
    std::size_t FloodRegion(dtPolyRef first, int region);
    int RegionOf(dtPolyRef polygon) const;
    bool Passes(dtPolyRef polygon) const;

    /// The mesh points into these.
    std::map<TileCoord, std::vector<unsigned char>> m_tileBytes;
    dtNavMesh m_mesh;
    dtNavMeshQuery m_query;
    dtQueryFilter m_filter;
    std::vector<dtPolyRef> m_corridor;
    /// Worked out on the first question after the tiles change.
    std::optional<Regions> m_regions;
    std::vector<dtPolyRef> m_floodStack;
    NavPath m_probe;
    /// The same questions come again and again from frame to frame, so the answers are kept, each in the place that
    /// its question hashes to.
    mutable std::vector<NearestAnswer> m_nearestAnswers;
    /// Each in the place that its position hashes to.
    mutable std::vector<PointOnMesh> m_pointsOnMesh;
};

} // namespace platform
