#pragma once

#include "game/data/api/game_object_data.h"

namespace platform {
class Collider;
} // namespace platform

namespace game {

struct BuildSystemConfig;
struct BuildSystemLevelConfig;
class EnvironmentObjectHealth;

/// A box at one edge of a preview that looks for something to hold that edge: the connector point of a placed piece,
/// or a supporting surface of the level.
class PlaceConnector final : public Component {
public:
    bool ExistConnection() const { return m_existConnection; }
    bool IsPieceConnectorOverlap() const { return m_isPieceConnectorOverlap; }
    bool IsEnvironmentOverlap() const { return m_isEnvironmentOverlap; }

    /// Looks again where the connector stands now.
    void CheckOverlap();
    bool TagTerrainConnectorIsProcessed(const BuildSystemLevelConfig& level, const Collider& collider) const;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    /// A destructible object holds the edge only when it is of the kind that this connector asks for.
    bool Qualifies(const Collider& collider) const;
    bool MirrorsRotationOf(const Collider& collider) const;

    Ref<Transform> m_rotationTransform;
    bool m_ignoreEnvironment = false;
    Vector3 m_boxSize = Vector3::One();
    bool m_setupOnlyIfRotationMirrorWithInstantiated = false;
    LayerMask m_environmentObjectsSupportMask;
    EGameObjectMassiveness m_objectMassiveness = EGameObjectMassiveness::Small;
    EGameObjectCategory m_objectCategory = EGameObjectCategory::Environment;
    LayerMask m_connectorsLayersMask;

    const BuildSystemConfig* m_config = nullptr;
    bool m_existConnection = false;
    bool m_isPieceConnectorOverlap = false;
    bool m_isEnvironmentOverlap = false;
};

/// The placement test of a preview: whether it may stand where it is now. It stands on ground or a fitting object at
/// its centre, or one of its connectors touches something; nothing in its way, and no piece of its kind in its place.
class PlaceDetectorConnection final : public Component {
public:
    bool CanBuild() const { return m_canBuild; }
    bool AllowConnectionToPlaces() const { return m_allowConnectionToPlaces; }
    bool AllowConnectionToEnvironment() const { return m_allowConnectionToEnvironment; }
    /// The test failed on another piece in the way: the preview hides rather than turning red.
    bool PieceIsOverlapedOtherPiece() const { return m_pieceIsOverlapedOtherPiece; }
    void SetCanBuild(bool canBuild) { m_canBuild = canBuild; }
    void SetAllowConnectionToPlaces(bool allow) { m_allowConnectionToPlaces = allow; }
    void SetAllowConnectionToEnvironment(bool allow) { m_allowConnectionToEnvironment = allow; }
    void SetPieceIsOverlapedOtherPiece(bool overlaps) { m_pieceIsOverlapedOtherPiece = overlaps; }
    Transform* CenterPiece() const { return m_rootTransform.Get(); }

    /// True when the piece may be placed here; fills the four results.
    bool CheckExistsAnyAllowConnection();
    /// Sorts what the centre sphere found, then asks the connectors where that is not enough.
    void CheckConnection(std::span<Collider* const> centre);
    bool TagTerrainConnectorIsProcessed(const BuildSystemLevelConfig& level, const Collider& collider) const;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;

    /// The first collider in the obstacle box that blocks the piece, or null.
    const Collider* FindObstacle() const;
    void Refuse();

    Ref<Transform> m_rootTransform;
    Ref<Transform> m_rotationTransform;
    std::vector<Ref<PlaceConnector>> m_pointConnectors;
    bool m_ignoreOnTerrainPiece = false;
    bool m_ignoreTerrain = false;
    LayerMask m_layerMaskOfObstacles;
    LayerMask m_environmentObjectsSupportMask;
    float m_radiusSphereDetector = 0.1f;
    Vector3 m_positionCubeForDetectionObstacle;
    Quaternion m_rotationCubeForDetectionObstacle;
    Vector3 m_sizeCubeForDetectionObstacle = Vector3::One();
    LayerMask m_centerSocketGroundLayersMask;
    bool m_useCenterSocketGround = false;

    const BuildSystemConfig* m_config = nullptr;
    bool m_canBuild = false;
    bool m_allowConnectionToPlaces = false;
    bool m_allowConnectionToEnvironment = false;
    bool m_pieceIsOverlapedOtherPiece = false;
};

/// The destructible object that a collider belongs to, found on it or above it.
EnvironmentObjectHealth* FindEnvironmentObject(const Collider& collider);

} // namespace game
