/*
 * Turns the shapes around a tile into the bytes of a Detour navigation tile. A TileBuilder serves
 * one tile and runs once: it splits the shapes into convex parts, voxelizes them, traces the
 * walkable floor into polygons with detailed heights, and serializes those, each stage reading
 * members that the one before has filled. BuildTiles shares the tiles out among threads through
 * one counter, and each result goes into its source's own slot. Lengths become whole cells by
 * rounding, so TileWidth and TileBorder give the sizes actually built, which may differ from the
 * settings.
 */
#include "platform/navigation/internal/tile_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>

#include "platform/physics/geometry/casts.h"

namespace platform {
namespace {

/// Fine, because the mesh must lie within a decimetre of a standing character's feet.
constexpr float k_finestCellHeight = 0.025f;
// This distance and the height error below are lengths; the two edge limits after them count
// cells.
constexpr float k_detailSampleDistance = 0.5f;
constexpr float k_detailMaxError = 0.03f;
constexpr float k_maxEdgeErrorCells = 1.3f;
constexpr int k_maxEdgeCells = 40;
// Areas, not sides: 16 cells is a 4 by 4 patch. Smaller islands are dropped unless they touch the
// tile's border, and regions under 400 cells are merged into a neighbour where possible.
constexpr int k_leastIslandCells = 16;
constexpr int k_mergeRegionCells = 400;
constexpr unsigned short k_walkableFlag = 1;

// Rounds to the nearest, so a length can shrink as well as grow: 0.6 in cells of 0.25 is 2.4,
// which gives 2.
int CellsIn(float length, float cell) {
    return RoundToInt(length / cell);
}
// Erosion and region building go wrong near the edge of the voxels, so the agent's radius and
// three spare cells are added on each side. A radius of 0.5 in cells of 0.25 gives 2 + 3 = 5.
int BorderCells(const NavSettings& settings) {
    return CellsIn(settings.agentRadius, settings.cellSize) + 3;
}

/// Recast's pipeline for one tile: voxels, regions, polygons, heights.
class TileBuilder {
public:
    // Keeps references, so both arguments must outlive the builder.
    TileBuilder(const NavSettings& settings, const TileSource& source) : m_settings(settings), m_source(source) {}

    std::vector<unsigned char> Build() {
        // The order is fixed, as each stage needs the one before. No floor and a failed stage both
        // end in an empty result.
        if (!GatherParts() || !Voxelize() || !BuildPolygons() || m_polygons.npolys == 0)
            return {};
        return Serialize();
    }

private:
    bool GatherParts() {
        constexpr float k_anyHeight = 1e5f;
        const float width = TileWidth(m_settings);
        const float reach = width / 2 + TileBorder(m_settings);
        // Tile 0 starts at the origin and tile -1 ends there: with a width of 10, tile -1 has its
        // centre at -5.
        const Vector3 center{(static_cast<float>(m_source.coord.x) + 0.5f) * width, 0,
                             (static_cast<float>(m_source.coord.z) + 0.5f) * width};
        const Bounds column{center, {reach, k_anyHeight, reach}};
        for (const Shape& shape : m_source.shapes)
            AppendConvexParts(shape, column, m_parts);

        // The heights start inside out, so that the first part sets both. With no parts they stay
        // so, and the false returned below keeps them from being used.
        m_min = {center.x - reach, k_anyHeight, center.z - reach};
        m_max = {center.x + reach, -k_anyHeight, center.z + reach};
        for (const Convex& part : m_parts) {
            const Bounds bounds = std::visit([](const auto& actual) { return BoundsOf(actual); }, part);
            m_min.y = std::min(m_min.y, bounds.Min().y);
            m_max.y = std::max(m_max.y, bounds.Max().y);
        }
        return !m_parts.empty();
    }

    // Starting half a voxel below a whole number puts whole heights mid-voxel, where rounding
    // cannot tip them: a floor at 0 over a minimum of -0.0125 lies 0.5 voxels up.
    void ChooseVoxelHeight() {
        // Neighbouring tiles round heights alike only if their voxels line up.
        m_min.y = std::floor(m_min.y) - k_finestCellHeight / 2;
        m_max.y += m_settings.agentHeight;
        // A span stores its height in 13 bits, so 8191 voxels must cover the tile. The finest
        // voxels reach about 204 units; a tile 400 high gets voxels of about 0.049. The counts
        // below depend on this height and must follow it.
        m_cellHeight = std::max(k_finestCellHeight, (m_max.y - m_min.y) / RC_SPAN_MAX_HEIGHT);
        m_heightCells = CellsIn(m_settings.agentHeight, m_cellHeight);
        m_stepCells = CellsIn(m_settings.stepHeight, m_cellHeight);
    }

    bool Voxelize() {
        ChooseVoxelHeight();
        // Must agree with the box from GatherParts: a tile of 10 in cells of 0.25 with a border of
        // 5 has 40 + 10 = 50 cells, which is 12.5, twice the reach of 6.25.
        const int cells = CellsIn(m_settings.tileSize, m_settings.cellSize) + 2 * BorderCells(m_settings);
        if (!rcCreateHeightfield(&m_context, m_voxels, cells, cells, &m_min.x, &m_max.x, m_settings.cellSize,
                                 m_cellHeight))
            return false;
        for (const Convex& part : m_parts)
            std::visit([this](const auto& actual) { Add(actual); }, part);
        // This filter can make a low obstacle walkable where it is within a step of the floor. The
        // next two only take walkability away, so they come after it and judge what it granted
        // too.
        rcFilterLowHangingWalkableObstacles(&m_context, m_stepCells, m_voxels);
        rcFilterLedgeSpans(&m_context, m_heightCells, SlopeOrStepCells(), m_voxels);
        rcFilterWalkableLowHeightSpans(&m_context, m_heightCells, m_voxels);
        return true;
    }

    /// The ledge filter compares the neighbours on both sides of a cell, and would take a steep ramp for a cliff.
    int SlopeOrStepCells() const {
        // Two cells of 0.2 on a 45 degree slope rise 0.4, or 16 voxels of 0.025; with one more for
        // rounding, the limit is 17 even if a step is only 12.
        const float rise = 2 * m_settings.cellSize * std::tan(m_settings.maxSlope * k_degreesToRadians);
        return std::max(m_stepCells, CellsIn(rise, m_cellHeight) + 1);
    }

    // Expects a unit normal. At a limit of 45 degrees the least y is about 0.707, so a 30 degree
    // ramp (0.866) passes, and a face that looks down never does at limits below 90.
    unsigned char AreaFacing(Vector3 normal) const {
        return normal.y >= std::cos(m_settings.maxSlope * k_degreesToRadians) ? RC_WALKABLE_AREA : RC_NULL_AREA;
    }

    void Add(const Triangle& triangle) {
        // Recast reads three floats from each x, so a Vector3 must hold x, y and z in a row. Where
        // spans merge with tops at most a step apart, the walkable area wins.
        rcRasterizeTriangle(&m_context, &triangle.a.x, &triangle.b.x, &triangle.c.x, AreaFacing(triangle.Normal()),
                            m_voxels, m_stepCells);
    }

    void Add(const OrientedBox& box) {
        // Indices into the order of Corners(). The winding decides where a normal points, and so
        // whether the top counts as floor. Face {2, 6, 7, 3} becomes the triangles 2, 6, 7 and 2,
        // 7, 3.
        constexpr int k_faces[][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                      {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
        const std::array<Vector3, 8> corners = box.Corners();
        for (const auto& [a, b, c, d] : k_faces) {
            Add(Triangle{corners[a], corners[b], corners[c]});
            Add(Triangle{corners[a], corners[c], corners[d]});
        }
        // The filling is unwalkable, but its top is level with the top face to within rounding, so
        // the merge keeps that face walkable.
        Fill(box);
    }

    /// Nobody is sent onto something round.
    void Add(const Capsule& capsule) {
        // Fill tests only the centres of cells, and a thin pole could stand between them. No point
        // is farther than 0.71 of a cell from a centre, so a radius of one cell always covers one.
        Capsule covering = capsule;
        covering.radius = std::max(capsule.radius, m_settings.cellSize);
        Fill(covering);
    }

    /// Makes a solid solid: its faces alone would leave an island of floor inside.
    template <typename Solid>
    void Fill(const Solid& solid) {
        const Bounds bounds = BoundsOf(solid);
        const float cell = m_settings.cellSize;
        // In cells from the field's corner, clipped to the field. A solid outside it leaves the
        // loops empty.
        const Vector3 low = (Max(bounds.Min(), m_min) - m_min) / cell;
        const Vector3 high = (Min(bounds.Max(), m_max) - m_min) / cell;
        const float top = bounds.Max().y + 1;
        const float bottom = bounds.Min().y - 1;
        // A solid that reaches the far side gives an index one past the end, such as 50 of 50
        // cells, hence the limit.
        for (int z = FloorToInt(low.z); z <= std::min(FloorToInt(high.z), m_voxels.height - 1); ++z) {
            for (int x = FloorToInt(low.x); x <= std::min(FloorToInt(high.x), m_voxels.width - 1); ++x) {
                const Vector3 at =
                    m_min + Vector3{static_cast<float>(x) + 0.5f, 0, static_cast<float>(z) + 0.5f} * cell;
                // Both rays start a unit outside the solid. The solid is convex, so the first hit
                // from above and from below bound all of it in this column. A miss from above
                // skips the second cast.
                const auto roof = CastRay({{at.x, top, at.z}, {0, -1, 0}}, top - bottom, solid);
                const auto floor = roof ? CastRay({{at.x, bottom, at.z}, {0, 1, 0}}, top - bottom, solid) : roof;
                if (floor)
                    rcAddSpan(&m_context, m_voxels, x, z, Level(floor->point.y), Level(roof->point.y), RC_NULL_AREA,
                              m_stepCells);
            }
        }
    }

    // Rounds down to a voxel: 1.0 over a minimum of -0.0125 is 40.5, which gives 40. The clamp
    // must precede the cast, which is undefined for a float out of range.
    unsigned short Level(float y) const {
        return static_cast<unsigned short>(std::clamp((y - m_min.y) / m_cellHeight, 0.0f, float{RC_SPAN_MAX_HEIGHT}));
    }

    // Stops at the first step that fails. Erosion comes before the regions, so that polygons keep
    // an agent's centre its radius away from walls; the border given to the regions keeps polygons
    // out of it.
    bool BuildPolygons() {
        rcCompactHeightfield floor;
        rcContourSet outlines;
        return m_heights && rcBuildCompactHeightfield(&m_context, m_heightCells, m_stepCells, m_voxels, floor) &&
               rcErodeWalkableArea(&m_context, CellsIn(m_settings.agentRadius, m_settings.cellSize), floor) &&
               rcBuildDistanceField(&m_context, floor) &&
               rcBuildRegions(&m_context, floor, BorderCells(m_settings), k_leastIslandCells, k_mergeRegionCells) &&
               rcBuildContours(&m_context, floor, k_maxEdgeErrorCells, k_maxEdgeCells, outlines) &&
               outlines.nconts > 0 && rcBuildPolyMesh(&m_context, outlines, DT_VERTS_PER_POLYGON, m_polygons) &&
               rcBuildPolyMeshDetail(&m_context, m_polygons, floor, k_detailSampleDistance, k_detailMaxError,
                                     *m_heights);
    }

    std::vector<unsigned char> Serialize() {
        // Recast leaves the flags to its caller, and a query's filter bars a polygon that has none
        // of the flags it includes.
        std::fill_n(m_polygons.flags, m_polygons.npolys, k_walkableFlag);
        // Recast lifts the detail vertices by a voxel, above a floor that it has already rounded up by about as much.
        for (int i = 0; i < m_heights->nverts; ++i)
            m_heights->verts[i * 3 + 1] -= 2 * m_cellHeight;

        // Detour's tileY is this grid's z. The agent's sizes go in as lengths, not as cell counts.
        dtNavMeshCreateParams params{.verts = m_polygons.verts,
                                     .vertCount = m_polygons.nverts,
                                     .polys = m_polygons.polys,
                                     .polyFlags = m_polygons.flags,
                                     .polyAreas = m_polygons.areas,
                                     .polyCount = m_polygons.npolys,
                                     .nvp = m_polygons.nvp,
                                     .detailMeshes = m_heights->meshes,
                                     .detailVerts = m_heights->verts,
                                     .detailVertsCount = m_heights->nverts,
                                     .detailTris = m_heights->tris,
                                     .detailTriCount = m_heights->ntris,
                                     .tileX = m_source.coord.x,
                                     .tileY = m_source.coord.z,
                                     .walkableHeight = m_settings.agentHeight,
                                     .walkableRadius = m_settings.agentRadius,
                                     .walkableClimb = m_settings.stepHeight,
                                     .cs = m_settings.cellSize,
                                     .ch = m_cellHeight,
                                     .buildBvTree = true};
        // Not m_min and m_max, which include the border: Recast has taken it off the box of the
        // polygons.
        rcVcopy(params.bmin, m_polygons.bmin);
        rcVcopy(params.bmax, m_polygons.bmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&params, &data, &size))
            return {};
        // Detour allocated the data, so dtFree must release it, once the bytes are copied or if
        // the copy throws.
        const std::unique_ptr<unsigned char, decltype(&dtFree)> owner(data, dtFree);
        return {data, data + size};
    }

    const NavSettings& m_settings;
    const TileSource& m_source;
    float m_cellHeight = 0;
    int m_heightCells = 0;
    int m_stepCells = 0;
    std::vector<Convex> m_parts;
    Vector3 m_min;
    Vector3 m_max;
    // Without logging and timers.
    rcContext m_context{false};
    rcHeightfield m_voxels;
    rcPolyMesh m_polygons;
    std::unique_ptr<rcPolyMeshDetail, decltype(&rcFreePolyMeshDetail)> m_heights{rcAllocPolyMeshDetail(),
                                                                                 rcFreePolyMeshDetail};
};

} // namespace

// A tile size of 10 in cells of 0.3 is 33 cells, so tiles are 9.9 wide and stand 9.9 apart.
float TileWidth(const NavSettings& settings) {
    return static_cast<float>(CellsIn(settings.tileSize, settings.cellSize)) * settings.cellSize;
}

float TileBorder(const NavSettings& settings) {
    return static_cast<float>(BorderCells(settings)) * settings.cellSize;
}

// Results keep the order of the sources. A tile without floor still returns its coordinates, so
// that an old tile there can be removed.
std::vector<TileData> BuildTiles(const NavSettings& settings, std::span<const TileSource> sources,
                                 unsigned threadCount) {
    std::vector<TileData> tiles(sources.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < sources.size(); i = next++)
            tiles[i] = {sources[i].coord, TileBuilder(settings, sources[i]).Build()};
    };
    // Declared after what the workers refer to: should work() throw here, the futures' destructors
    // wait for the threads before that goes.
    std::vector<std::future<void>> workers;
    // The calling thread works too: 4 threads and 10 tiles start 3 workers, and a count of 0 or 1
    // starts none.
    while (workers.size() + 1 < std::min<std::size_t>(threadCount, sources.size()))
        workers.push_back(std::async(std::launch::async, work));
    work();
    // Waits for each worker and rethrows what it threw.
    for (std::future<void>& worker : workers)
        worker.get();
    return tiles;
}

} // namespace platform
