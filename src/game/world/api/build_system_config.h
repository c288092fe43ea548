#pragma once

#include "game/core/prelude.h"

namespace platform {
class Collider;
class MeshCollider;
} // namespace platform

namespace game {

/// A cell of the building grid, counted from the level's grid origin.
struct CellIndex {
    int x = 0;
    int y = 0;
    int z = 0;

    bool operator==(const CellIndex&) const = default;
};

/// One level's building grid: where its cells lie, which surfaces hold pieces up, and how the allowed area is tested.
struct BuildSystemLevelConfig final : DataAsset {
    /// Lower cells are raised to this one.
    int minYCellWorldPos = 0;
    /// What the inside-area test casts against.
    LayerMask constraintColliderMask;
    /// Tags of the level's surfaces that hold a piece up.
    std::vector<std::string> terrainConnectorTags{"Terrain",         "Ground",        "Ground_Sand", "Ground_Rocks",
                                                  "Ground_Concrete", "Ground_Metall", "Ground_Wood"};
    /// Where the cells start: the cell index counts from it, and every snapped position lies on its lattice.
    Vector3 gridWorldPosition;

    const std::vector<std::string>& TerrainConnectorTags() const { return terrainConnectorTags; }
    Vector3 GridWorldPosition() const { return gridWorldPosition; }
    bool IsTerrainTag(std::string_view tag) const;

    CellIndex GetCellIndexFromWorldPosition(Vector3 worldPosition, Vector3 sizeCell) const;
    /// The position of the point's cell; with an area given, also whether that position lies outside it.
    Vector3 GetNearestWorldPositionInGrid(Vector3 worldPosition, Vector3 sizeCell, const MeshCollider* allowedArea,
                                          CellIndex& cellIndex, bool& isOutsideAllowedArea) const;
    /// Whether a point lies inside a closed mesh whose faces look outwards: a line from far above crosses it an odd
    /// number of times, counting both ways since a ray sees front faces only.
    bool IsInsideMeshCollider(const Collider& collider, Vector3 point) const;
    /// How often the segment from `from` to `to` enters the collider.
    int Cast_Till(Vector3 from, Vector3 to, const Collider& collider) const;

    void Describe(Fields& fields) override;
};

using IBuildSystemLevelConfig = const BuildSystemLevelConfig;

/// The building system's authored asset: the pieces, their tags and layers, and the size of a cell.
struct BuildSystemConfig final : DataAsset {
    /// The networked piece of each piece index; a piece is instantiated by its template's name.
    std::vector<const Template*> instantiatedPrefabs;
    /// The local preview of each piece index, in the same order.
    std::vector<const Template*> previewPrefabs;
    std::string placeConnectorTag = "point";
    /// A scene object whose name, or whose parent's name, holds this is in the way of building.
    std::string obstacleBuildingObjectNameMarker = "ObstacleBuilding";
    LayerMask pieceDetectorLayer;
    /// What the building view ray lands on.
    LayerMask pieceDetectorCollision;
    Vector3 sizeCell{4, 3.4f, 4};

    const std::vector<const Template*>& InstantiatedPrefabs() const { return instantiatedPrefabs; }
    const std::vector<const Template*>& PreviewPrefabs() const { return previewPrefabs; }
    const std::string& PlaceConnectorTag() const { return placeConnectorTag; }
    const std::string& ObstacleBuildingObjectNameMarker() const { return obstacleBuildingObjectNameMarker; }
    LayerMask PieceDetectorLayer() const { return pieceDetectorLayer; }
    LayerMask PieceDetectorCollision() const { return pieceDetectorCollision; }
    Vector3 SizeCell() const { return sizeCell; }
    /// The running level's grid: none but while a level with one is loaded and not unloading.
    static IBuildSystemLevelConfig* CurrentLevelBuildSystemConfig();

    void Describe(Fields& fields) override;
    void Validate() const override;
};

using IBuildSystemConfig = const BuildSystemConfig;

/// The building system's asset, or none where the configuration has none.
IBuildSystemConfig* TryGetBuildSystemConfig();

} // namespace game
