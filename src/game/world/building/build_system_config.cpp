#include "game/world/api/build_system_config.h"

#include "game/app/api/config.h"
#include "game/app/api/scene_loader.h"
#include "game/match/shortcuts.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

/// Halves go to the even neighbour, so that a point on a cell border always falls the same way.
int RoundHalfToEven(float value) {
    const float below = std::floor(value);
    const float fraction = value - below;
    const int whole = static_cast<int>(below);
    if (fraction > 0.5f)
        return whole + 1;
    if (fraction < 0.5f)
        return whole;
    return whole % 2 == 0 ? whole : whole + 1;
}

/// A fixed point far above every level, so that every point is tested along the same kind of line.
constexpr Vector3 k_farPoint{0, 5000, 0};
constexpr float k_minCastLength = 0.00001f;
constexpr float k_stepPastHit = 0.001f;
constexpr int k_maxCastHits = 30;

} // namespace

bool BuildSystemLevelConfig::IsTerrainTag(std::string_view tag) const {
    return std::ranges::find(terrainConnectorTags, tag) != terrainConnectorTags.end();
}

// Counted from the grid's origin, so that a point lies in the cell that is snapped to: counted from the world's, a
// level whose storeys start above 0 would put a piece on a hillside up to a storey above the ground it was aimed at.
CellIndex BuildSystemLevelConfig::GetCellIndexFromWorldPosition(Vector3 worldPosition, Vector3 sizeCell) const {
    const Vector3 local = worldPosition - gridWorldPosition;
    return {.x = RoundHalfToEven(local.x / sizeCell.x),
            .y = std::max(RoundHalfToEven((local.y - sizeCell.y / 2) / sizeCell.y), minYCellWorldPos),
            .z = RoundHalfToEven(local.z / sizeCell.z)};
}

Vector3 BuildSystemLevelConfig::GetNearestWorldPositionInGrid(Vector3 worldPosition, Vector3 sizeCell,
                                                              const MeshCollider* allowedArea, CellIndex& cellIndex,
                                                              bool& isOutsideAllowedArea) const {
    cellIndex = GetCellIndexFromWorldPosition(worldPosition, sizeCell);
    const Vector3 snapped = gridWorldPosition + Vector3{sizeCell.x * static_cast<float>(cellIndex.x),
                                                        sizeCell.y * static_cast<float>(cellIndex.y),
                                                        sizeCell.z * static_cast<float>(cellIndex.z)};
    isOutsideAllowedArea = allowedArea && !IsInsideMeshCollider(*allowedArea, snapped);
    return snapped;
}

bool BuildSystemLevelConfig::IsInsideMeshCollider(const Collider& collider, Vector3 point) const {
    const int crossings = Cast_Till(k_farPoint, point, collider) + Cast_Till(point, k_farPoint, collider);
    return crossings % 2 == 1;
}

int BuildSystemLevelConfig::Cast_Till(Vector3 from, Vector3 to, const Collider& collider) const {
    const Vector3 span = to - from;
    const Vector3 direction = span.Length() <= k_minCastLength ? Vector3::Zero() : span.Normalized();
    if (direction == Vector3::Zero())
        return 0;
    const Physics& physics = Service<Physics>();
    RaycastHit buffer[k_maxCastHits];
    Vector3 start = from;
    int count = 0;
    // Each cast starts just past the last crossing, so every face of the collider along the line is met once.
    while (true) {
        const auto hits = physics.RaycastAll({start, direction}, Distance(start, to), buffer, constraintColliderMask);
        const auto own = std::ranges::find_if(hits, [&](const RaycastHit& hit) { return hit.collider == &collider; });
        if (own == hits.end())
            return count;
        ++count;
        start = own->point + direction * k_stepPastHit;
    }
}

void BuildSystemLevelConfig::Describe(Fields& fields) {
    fields.Optional("minYCellWorldPos", minYCellWorldPos);
    fields.Optional("constraintColliderMask", constraintColliderMask);
    fields.Optional("terrainConnectorTags", terrainConnectorTags);
    fields.Optional("gridWorldPosition", gridWorldPosition);
}

IBuildSystemLevelConfig* BuildSystemConfig::CurrentLevelBuildSystemConfig() {
    if (!Game::HasCoreHandle() || !Game::CoreHandle().Has<IGameProcessor>())
        return nullptr;
    const ISceneLoader& loader = Runner().SceneLoader();
    const ILevelSettings* level = loader.CurrentLoadedAdditiveScene();
    if (!level || loader.IsUnloadActive())
        return nullptr;
    return dynamic_cast<IBuildSystemLevelConfig*>(level->buildSystemLevelConfig);
}

void BuildSystemConfig::Describe(Fields& fields) {
    fields.Required("instantiatedPrefabs", instantiatedPrefabs);
    fields.Required("previewPrefabs", previewPrefabs);
    fields.Optional("placeConnectorTag", placeConnectorTag);
    fields.Optional("obstacleBuildingObjectNameMarker", obstacleBuildingObjectNameMarker);
    fields.Optional("pieceDetectorLayer", pieceDetectorLayer);
    fields.Optional("pieceDetectorCollision", pieceDetectorCollision);
    fields.Optional("sizeCell", sizeCell);
    fields.Check(instantiatedPrefabs.size() == previewPrefabs.size(),
                 "every piece needs both its networked template and its preview");
    fields.Check(sizeCell.x > 0 && sizeCell.y > 0 && sizeCell.z > 0, "a cell needs a size on every axis");
}

void BuildSystemConfig::Validate() const {
    for (const Template* piece : instantiatedPrefabs)
        if (piece)
            piece->Validate();
}

IBuildSystemConfig* TryGetBuildSystemConfig() {
    return Game::Config().buildSystemConfig;
}

} // namespace game
