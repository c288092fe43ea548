/*
 * Checks how a world point becomes a building cell and a snapped position, and how the grid tells
 * whether a point is inside the allowed area. The grid is a plain config object filled in by the
 * fixture, so the snapping tests need no level, while the area tests load a real mesh and cast
 * lines against it. Sideways a point goes to the nearest cell centre; upwards it belongs to the
 * storey whose floor is below it.
 */
#include "game/world/api/build_system_config.h"
#include "game/world/world_fixture.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

constexpr Vector3 k_cell{4, 3.4f, 4};

class BuildingGrid : public WorldPiecesTest {
protected:
    BuildingGrid() {
        // The area made by Area() is put on this same layer; with another mask the casts would not
        // meet it.
        m_grid.constraintColliderMask = LayerMask::Of(LayerNamed("BuildingArea"));
        m_grid.minYCellWorldPos = 0;
    }

    /// The range's area: a closed box 54 m across, from 8 m below the ground to 12 m above it.
    MeshCollider& Area() {
        return InstantiateYaml(R"({layer: BuildingArea, MeshCollider: {mesh: "building_area_range#Body"}})")
            .Require<MeshCollider>();
    }

    BuildSystemLevelConfig m_grid;
};

TEST_F(BuildingGrid, PointsSnapToTheirCellAndBordersToTheEvenOne) {
    struct Case {
        Vector3 point;
        CellIndex cell;
    };
    // Sideways the index is the coordinate over 4, rounded with halves to even: 2 gives 0.5 and so
    // 0, 6 gives 1.5 and so 2. Upwards it is cut off: 5.1 and 5.2 are about 1.5 storeys up and
    // both give 1, and 8.6 is about 2.5 up and gives 2. The lowest height of 0 holds -40 at storey
    // 0.
    for (const auto& [point, cell] : {
             Case{{2, 0, 0}, {0, 0, 0}},
             Case{{6, 0, 0}, {2, 0, 0}},
             Case{{-2, 0, -6}, {0, 0, -2}},
             Case{{1.9f, 3.5f, 2.1f}, {0, 1, 1}},
             // The storey changes half a cell up from its floor.
             Case{{0, 5.1f, 0}, {0, 1, 0}},
             Case{{0, 5.2f, 0}, {0, 1, 0}},
             Case{{0, 8.6f, 0}, {0, 2, 0}},
             Case{{0, -40, 0}, {0, 0, 0}},
         }) {
        SCOPED_TRACE(testing::PrintToString(std::tuple{point.x, point.y, point.z}));
        EXPECT_EQ(m_grid.GetCellIndexFromWorldPosition(point, k_cell), cell);
    }
}

TEST_F(BuildingGrid, CellsCountFromTheOriginSoThatAPointLiesInTheCellItSnapsTo) {
    m_grid.gridWorldPosition = {1, 2, -1};
    m_grid.minYCellWorldPos = -1;
    struct Case {
        Vector3 point;
        CellIndex cell;
        Vector3 snapped;
    };
    // The origin is subtracted before dividing and added back after: x 3.1 is 2.1 from the origin,
    // 0.525 of a cell, so it goes to cell 1 at 1 + 4 = 5. A height of 1.9 is just below the
    // origin's 2 and falls to storey -1, whose floor is 2 - 3.4 = -1.4.
    for (const auto& [point, cell, snapped] : {
             Case{{1, 2, -1}, {0, 0, 0}, {1, 2, -1}},
             Case{{3.1f, 5.3f, 0.9f}, {1, 0, 0}, {5, 2, -1}},
             // A storey starts at the origin's height, not at the world's.
             Case{{1, 5.5f, -1}, {0, 1, 0}, {1, 5.4f, -1}},
             Case{{1, 1.9f, -1}, {0, -1, 0}, {1, -1.4f, -1}},
             Case{{5, -40, 7}, {1, -1, 2}, {5, -1.4f, 7}},
         }) {
        SCOPED_TRACE(fmt::format("{} {} {}", point.x, point.y, point.z));
        CellIndex found;
        // Set to the opposite of what is expected, so the check below passes only if the call
        // writes the flag.
        bool outside = true;
        EXPECT_LT(Distance(m_grid.GetNearestWorldPositionInGrid(point, k_cell, nullptr, found, outside), snapped),
                  1e-4f);
        EXPECT_EQ(found, cell);
        EXPECT_FALSE(outside) << "without an area everything counts as inside";
    }
}

TEST_F(BuildingGrid, TheAreaHoldsWhatIsInsideItsMeshAndNothingBeyond) {
    MeshCollider& area = Area();
    RunFrame();
    EXPECT_TRUE(m_grid.IsInsideMeshCollider(area, {0, 0, 0}));
    EXPECT_TRUE(m_grid.IsInsideMeshCollider(area, {-20, 10, 25}));
    EXPECT_FALSE(m_grid.IsInsideMeshCollider(area, {0, 13.6f, 0})) << "above the ceiling";
    EXPECT_FALSE(m_grid.IsInsideMeshCollider(area, {28, 0, 0})) << "beyond a side";
    // Below the floor the line from above crosses the box twice.
    EXPECT_EQ(m_grid.Cast_Till({0, 5000, 0}, {0, -20, 0}, area), 1);
    // Each direction reports a single crossing, so it takes both casts to find the two. An even
    // total goes with a point outside.
    EXPECT_EQ(m_grid.Cast_Till({0, -20, 0}, {0, 5000, 0}, area), 1);
    EXPECT_FALSE(m_grid.IsInsideMeshCollider(area, {0, -20, 0}));

    CellIndex cell;
    bool outside = false;
    // Height 15 snaps to the fourth storey at 13.6, so both the point and its snapped place are
    // above the ceiling of 12.
    m_grid.GetNearestWorldPositionInGrid({0, 15, 0}, k_cell, &area, cell, outside);
    EXPECT_TRUE(outside);
    m_grid.GetNearestWorldPositionInGrid({3, 1, 3}, k_cell, &area, cell, outside);
    EXPECT_FALSE(outside);
}

TEST_F(BuildingGrid, OtherCollidersOnTheLineDoNotCountAsCrossings) {
    MeshCollider& area = Area();
    // Both boxes are on the area's own layer, so the mask cannot keep them out of the casts; only
    // comparing the collider that was hit can. One is above the mesh and one inside it.
    InstantiateYaml(R"({layer: BuildingArea, position: [0, 30, 0], BoxCollider: {size: [4, 1, 4]}})");
    InstantiateYaml(R"({layer: BuildingArea, position: [0, 5, 0], BoxCollider: {size: [4, 1, 4]}})");
    RunFrame();
    EXPECT_TRUE(m_grid.IsInsideMeshCollider(area, {0, 0, 0}));
    EXPECT_FALSE(m_grid.IsInsideMeshCollider(area, {0, 20, 0}));
}

} // namespace
} // namespace game
