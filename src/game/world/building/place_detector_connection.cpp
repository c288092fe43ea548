/*
 * Decides whether a piece preview may be built where it stands, using overlap queries around it.
 * CheckExistsAnyAllowConnection refuses for an obstacle or unwanted terrain, then looks at what
 * lies at the centre, and only if that settles nothing turns to the PlaceConnectors, each of which
 * probes a box of its own for another piece's connection point or for supporting environment. The
 * results stay in fields that are read afterwards, so they describe the last check and not the
 * present moment.
 */
#include "game/world/building/place_detector_connection.h"

#include "game/world/api/build_system_config.h"
#include "game/world/api/built_pieces.h"
#include "game/world/environment/environment_object_health.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

/// What one placement query sees at most; pieces are kept lean so that this is enough.
constexpr std::size_t k_overlaps = 10;
constexpr float k_sameRotation = 1e-10f;

const BuildSystemLevelConfig* Level() {
    return BuildSystemConfig::CurrentLevelBuildSystemConfig();
}

bool NamesObstacle(const GameObject& object, std::string_view marker) {
    // An empty marker would be found in every name, so it has to match nothing.
    return !marker.empty() && object.Name().find(marker) != std::string::npos;
}

} // namespace

EnvironmentObjectHealth* FindEnvironmentObject(const Collider& collider) {
    return collider.Object().FindInAncestors<EnvironmentObjectHealth>();
}

// The connector.

void PlaceConnector::Describe(Fields& fields) {
    fields.Required("rotationTransform", m_rotationTransform);
    fields.Optional("ignoreEnvironment", m_ignoreEnvironment);
    fields.Optional("boxSize", m_boxSize);
    fields.Optional("setupOnlyIfRotationMirrorWithInstantiated", m_setupOnlyIfRotationMirrorWithInstantiated);
    fields.Optional("environmentObjectsSupportMask", m_environmentObjectsSupportMask);
    fields.Optional("objectMassiveness", m_objectMassiveness);
    fields.Optional("objectCategory", m_objectCategory);
    fields.Optional("connectorsLayersMask", m_connectorsLayersMask);
}

void PlaceConnector::OnCreate() {
    m_config = TryGetBuildSystemConfig();
}

void PlaceConnector::OnDisable() {
    m_existConnection = false;
}

bool PlaceConnector::TagTerrainConnectorIsProcessed(const BuildSystemLevelConfig& level,
                                                    const Collider& collider) const {
    return !m_ignoreEnvironment && level.IsTerrainTag(collider.Object().Tag());
}

// Whatever is not an environment prop passes; a prop has to match both the massiveness and the
// category authored for this connector.
bool PlaceConnector::Qualifies(const Collider& collider) const {
    const EnvironmentObjectHealth* object = FindEnvironmentObject(collider);
    if (!object)
        return true;
    const GameObjectData& data = *object->ObjectData();
    return data.massiveness == m_objectMassiveness && data.category == m_objectCategory;
}

// The rotations have to be equal, not opposite. The rule applies only if it is switched on and the
// collider belongs to a built piece; if either transform is then missing, the answer is no.
bool PlaceConnector::MirrorsRotationOf(const Collider& collider) const {
    const PlaceInstantiatedHandle* piece = collider.Object().FindInAncestors<PlaceInstantiatedHandle>();
    if (!m_setupOnlyIfRotationMirrorWithInstantiated || !piece)
        return true;
    const Transform* theirs = piece->RotationTrasform();
    if (!theirs || !m_rotationTransform)
        return false;
    return SqrDistance(theirs->EulerAngles(), m_rotationTransform->EulerAngles()) < k_sameRotation;
}

void PlaceConnector::CheckOverlap() {
    m_isEnvironmentOverlap = m_existConnection = m_isPieceConnectorOverlap = false;
    const BuildSystemLevelConfig* level = Level();
    const std::string_view pointTag = m_config ? std::string_view(m_config->PlaceConnectorTag()) : "point";
    Collider* buffer[k_overlaps];
    const auto found = Service<Physics>().OverlapBox(Object().Position(), m_boxSize / 2, Object().Rotation(), buffer,
                                                     m_connectorsLayersMask);
    for (const Collider* collider : found) {
        m_isPieceConnectorOverlap = collider->Object().Tag() == pointTag;
        if (!m_ignoreEnvironment)
            m_isEnvironmentOverlap = Qualifies(*collider) &&
                                     m_environmentObjectsSupportMask.Contains(collider->Object().Layer()) && level &&
                                     TagTerrainConnectorIsProcessed(*level, *collider);
        // A connection point ends the search even when its rotation is refused: a later collider,
        // be it another point or the ground, is not tried.
        if (m_isPieceConnectorOverlap) {
            m_existConnection = MirrorsRotationOf(*collider);
            return;
        }
        if (m_isEnvironmentOverlap) {
            m_existConnection = true;
            return;
        }
    }
}

// The placement test.

void PlaceDetectorConnection::Describe(Fields& fields) {
    fields.Required("rootTransform", m_rootTransform);
    fields.Required("rotationTransform", m_rotationTransform);
    fields.Optional("pointConnectors", m_pointConnectors);
    fields.Optional("ignoreOnTerrainPiece", m_ignoreOnTerrainPiece);
    fields.Optional("ignoreTerrain", m_ignoreTerrain);
    fields.Optional("layerMaskOfObstacles", m_layerMaskOfObstacles);
    fields.Optional("environmentObjectsSupportMask", m_environmentObjectsSupportMask);
    fields.Optional("radiusSphereDetector", m_radiusSphereDetector);
    fields.Optional("positionCubeForDetectionObstacle", m_positionCubeForDetectionObstacle);
    fields.Optional("rotationCubeForDetectionObstacle", m_rotationCubeForDetectionObstacle);
    fields.Optional("sizeCubeForDetectionObstacle", m_sizeCubeForDetectionObstacle);
    fields.Optional("centerSocketGroundLayersMask", m_centerSocketGroundLayersMask);
    fields.Optional("useCenterSocketGround", m_useCenterSocketGround);
}

void PlaceDetectorConnection::OnCreate() {
    m_config = TryGetBuildSystemConfig();
}

void PlaceDetectorConnection::OnDisable() {
    m_allowConnectionToPlaces = false;
}

bool PlaceDetectorConnection::TagTerrainConnectorIsProcessed(const BuildSystemLevelConfig& level,
                                                             const Collider& collider) const {
    return !m_ignoreTerrain && level.IsTerrainTag(collider.Object().Tag());
}

const Collider* PlaceDetectorConnection::FindObstacle() const {
    const Transform& root = *m_rootTransform;
    // The offset follows the root, while the box turns with the inner part, so turning the piece
    // turns the tested box in place.
    const Vector3 centre = root.Position() + root.TransformDirection(m_positionCubeForDetectionObstacle);
    const Vector3 halfSize = Scale(m_sizeCubeForDetectionObstacle, root.WorldScale()) * 0.5f;
    const Quaternion rotation = m_rotationTransform->Rotation() * m_rotationCubeForDetectionObstacle;
    const std::string_view marker = m_config ? std::string_view(m_config->ObstacleBuildingObjectNameMarker()) : "";
    Collider* buffer[k_overlaps];
    for (const Collider* collider :
         Service<Physics>().OverlapBox(centre, halfSize, rotation, buffer, m_layerMaskOfObstacles)) {
        const GameObject& object = collider->Object();
        // A marked name, on the object or its parent, or a PieceMarker makes an obstacle; anything
        // else in the box is passed over.
        const bool named =
            NamesObstacle(object, marker) || (object.Parent() && NamesObstacle(*object.Parent(), marker));
        if (!named && !object.Find<PieceMarker>())
            continue;
        // Small and medium props give way: the piece breaks them when it appears.
        if (const EnvironmentObjectHealth* prop = object.Find<EnvironmentObjectHealth>();
            prop && prop->ObjectData()->massiveness != EGameObjectMassiveness::Big)
            continue;
        return collider;
    }
    return nullptr;
}

void PlaceDetectorConnection::Refuse() {
    // m_pieceIsOverlapedOtherPiece is left alone, as the caller has already set it to tell the
    // tint why the spot was refused.
    m_allowConnectionToEnvironment = m_canBuild = m_allowConnectionToPlaces = false;
}

bool PlaceDetectorConnection::CheckExistsAnyAllowConnection() {
    m_pieceIsOverlapedOtherPiece = false;
    if (!m_rootTransform || !m_rotationTransform) {
        Refuse();
        return false;
    }
    const BuildSystemLevelConfig* level = Level();
    Collider* buffer[k_overlaps];
    const auto centre = Service<Physics>().OverlapSphere(Object().Position(), m_radiusSphereDetector, buffer);
    const bool hasSocket = m_useCenterSocketGround && std::ranges::any_of(centre, [&](const Collider* collider) {
                               return m_centerSocketGroundLayersMask.Contains(collider->Object().Layer());
                           });

    if (const Collider* obstacle = FindObstacle()) {
        // Separates a built piece, which hides the preview, from other obstacles, over which it is
        // shown in red.
        m_pieceIsOverlapedOtherPiece = obstacle->Object().Find<PieceMarker>() != nullptr;
        Refuse();
        return false;
    }
    // One terrain collider at the centre is enough to refuse such a piece, unless the socket
    // option is on and a ground-layer collider lies there too.
    if (m_ignoreOnTerrainPiece && !centre.empty() && !hasSocket && level &&
        std::ranges::any_of(centre, [&](const Collider* c) { return TagTerrainConnectorIsProcessed(*level, *c); })) {
        Refuse();
        return false;
    }
    // From here m_allowConnectionToPlaces has two meanings: set by this call it reports a piece of
    // the same tag at the centre and refuses; set further down it reports that a connector met
    // another piece, and the piece may be built.
    CheckConnection(centre);
    // A piece of the same kind already stands here.
    if (m_allowConnectionToPlaces) {
        m_canBuild = false;
        return false;
    }
    if (m_allowConnectionToEnvironment) {
        m_canBuild = true;
        return true;
    }
    // The connectors' answers are fresh at this point: CheckConnection skips them only when it set
    // one of the two flags, and both cases have returned above. The first connected one in
    // authored order decides.
    const auto connector = std::ranges::find_if(
        m_pointConnectors, [](const Ref<PlaceConnector>& point) { return point && point->ExistConnection(); });
    if (connector == m_pointConnectors.end()) {
        m_canBuild = false;
        return false;
    }
    m_canBuild = true;
    m_allowConnectionToPlaces = (*connector)->IsPieceConnectorOverlap();
    // This goes into the placed piece's table, so a piece held by another piece's point alone is
    // recorded as not standing on the environment.
    m_allowConnectionToEnvironment = (*connector)->IsEnvironmentOverlap();
    return true;
}

void PlaceDetectorConnection::CheckConnection(std::span<Collider* const> centre) {
    // Clears what a connector left in the last check; otherwise a piece joined to its neighbour
    // would be refused one step later as a duplicate.
    m_allowConnectionToPlaces = m_allowConnectionToEnvironment = false;
    const BuildSystemLevelConfig* level = Level();
    const std::string& ownTag = Object().Tag();
    // The loop runs to the end even after support is found, since a piece of the same tag further
    // on must still refuse the spot.
    for (const Collider* collider : centre) {
        const GameObject& object = collider->Object();
        if (object.Tag() == ownTag)
            m_allowConnectionToPlaces = true;
        else if (!m_allowConnectionToEnvironment)
            m_allowConnectionToEnvironment = m_environmentObjectsSupportMask.Contains(object.Layer()) && level &&
                                             TagTerrainConnectorIsProcessed(*level, *collider);
    }
    // With an answer at the centre the connectors keep their old results, which the caller then
    // does not read.
    if (!centre.empty() && (m_allowConnectionToPlaces || m_allowConnectionToEnvironment))
        return;
    for (const Ref<PlaceConnector>& connector : m_pointConnectors)
        if (connector)
            connector->CheckOverlap();
}

} // namespace game
