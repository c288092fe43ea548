#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <map>
#include <optional>

#include "platform/navigation/internal/tile_builder.h"
#include "platform/navigation/nav_path.h"

namespace platform {

struct MeshPoint {
    Vector3 position;
    dtPolyRef polygon = 0;
};

/// The tiles of one surface, and the searches over them.
class TiledMesh {
public:
    explicit TiledMesh(const NavSettings& settings);

    void Replace(TileData tile);

    /// Within a true radius, where Detour would search a box and favour what lies below.
    std::optional<MeshPoint> NearestPoint(Vector3 position, float radius) const;
    void FindPath(const MeshPoint& start, const MeshPoint& end, NavPath& path);

private:
    std::optional<MeshPoint> SearchAround(Vector3 position, float radius) const;

    /// The mesh points into these.
    std::map<TileCoord, std::vector<unsigned char>> m_tileBytes;
    dtNavMesh m_mesh;
    dtNavMeshQuery m_query;
    dtQueryFilter m_filter;
    std::vector<dtPolyRef> m_corridor;
};

} // namespace platform
