/*
 * Three helpers look at what surrounds a placed piece. One scans an edge for level support,
 * listens to the destructible objects it finds and reports when the last is gone; the piece handle
 * answers by checking whether it still stands. The second destroys props of chosen kinds inside
 * the piece's box. The third listens for newly set up pieces and removes the younger of two that
 * share a place.
 */
#include "game/world/building/support_detectors.h"

#include "game/match/shortcuts.h"
#include "game/world/api/build_system_config.h"
#include "game/world/api/built_pieces.h"
#include "game/world/building/place_detector_connection.h"
#include "game/world/environment/environment_object_health.h"
#include "platform/physics/physics.h"
#include "platform/rooms/network.h"

namespace game {
namespace {

constexpr std::size_t k_overlaps = 10;
/// What removes a prop or a piece at once, whatever its health.
constexpr float k_destroyingDamage = 1000;
/// Two pieces of a kind this close stand in one cell.
constexpr float k_samePlaceSqr = 0.01f;

// Takes the full size and halves it for the query; trigger colliders are left out. The result is a
// view into the caller's buffer and must not outlive it.
std::span<Collider*> ScanBox(const Transform& at, Vector3 boxSize, LayerMask layers, std::span<Collider*> buffer) {
    return Service<Physics>().OverlapBox(at.Position(), boxSize / 2, at.Rotation(), buffer, {layers, Triggers::Ignore});
}

} // namespace

// The support at one edge.

void OverlapedEnvObjectDetector::Describe(Fields& fields) {
    fields.Optional("boxSize", m_boxSize);
    fields.Optional("environmentObjectsSupportMask", m_environmentObjectsSupportMask);
    fields.Optional("objectMassiveness", m_objectMassiveness);
    fields.Optional("objectCategory", m_objectCategory);
}

// Scans once and then relies on events, so an object that arrives at this edge later is not
// counted. Forget clears the mark for the next use from the pool.
void OverlapedEnvObjectDetector::FixedStep() {
    if (m_scanned)
        return;
    m_scanned = true;
    TryGetOverlapedEnvObjectOfPointTrigger();
}

bool OverlapedEnvObjectDetector::TryGetOverlapedEnvObjectOfPointTrigger() {
    Collider* buffer[k_overlaps];
    const auto found = ScanBox(Object(), m_boxSize, m_environmentObjectsSupportMask, buffer);
    for (const Collider* collider : found) {
        EnvironmentObjectHealth* object = FindEnvironmentObject(*collider);
        if (!object) {
            // A collider with no destructible object is plain level surface. It raises no destruct
            // event, so this edge then never reports a loss, whatever happens to the props.
            m_existEnvNotDestructableSurface = true;
            continue;
        }
        const GameObjectData& data = *object->ObjectData();
        if (data.massiveness != m_objectMassiveness || data.category != m_objectCategory)
            continue;
        // One object can have several colliders in the box. Counted twice, its single destruction
        // would bring the count from 2 to 1 and the loss would go unreported.
        if (std::ranges::find(m_supports, object, &Ref<EnvironmentObjectHealth>::Get) != m_supports.end())
            continue;
        m_supports.emplace_back(object);
        ++m_existEnvConnectorsCount;
        object->OnDestructObjectEvent.Add(this, &OverlapedEnvObjectDetector::OnSupportDestroyed);
    }
    // Tells whether the box met any collider at all, not whether one of them qualified as a
    // support.
    return !found.empty();
}

// With two supports the first loss leaves 1 and nothing happens; the second leaves 0 and raises
// the event, unless plain surface also holds the edge.
void OverlapedEnvObjectDetector::OnSupportDestroyed() {
    --m_existEnvConnectorsCount;
    if (m_existEnvConnectorsCount <= 0 && !m_existEnvNotDestructableSurface)
        OnEnvObjectConnectorDestroyEvent();
}

void OverlapedEnvObjectDetector::OnDisable() {
    Forget();
}

// The supports can outlive the piece, so the handlers are taken off before the list is cleared. A
// support that is already gone reads as null and is skipped.
void OverlapedEnvObjectDetector::Forget() {
    for (const Ref<EnvironmentObjectHealth>& support : m_supports)
        if (support)
            support->OnDestructObjectEvent.Remove(this, &OverlapedEnvObjectDetector::OnSupportDestroyed);
    m_supports.clear();
    m_existEnvConnectorsCount = 0;
    m_existEnvNotDestructableSurface = false;
    m_scanned = false;
}

// Props inside a new piece.

void PieceDetectorDestroyerEnvObjects::Describe(Fields& fields) {
    fields.Optional("boxSize", m_boxSize);
    fields.Optional("toDestroyEnvObjectsFromLayer", m_toDestroyEnvObjectsFromLayer);
    fields.Optional("envObjectsCategoriesToDestroy", m_envObjectsCategoriesToDestroy);
    fields.Optional("envObjectsMassivenessesToDestroy", m_envObjectsMassivenessesToDestroy);
}

void PieceDetectorDestroyerEnvObjects::FixedStep() {
    if (m_done)
        return;
    m_done = true;
    Collider* buffer[k_overlaps];
    for (const Collider* collider : ScanBox(Object(), m_boxSize, m_toDestroyEnvObjectsFromLayer, buffer)) {
        EnvironmentObjectHealth* object = collider->Object().Find<EnvironmentObjectHealth>();
        if (!object)
            continue;
        const GameObjectData& data = *object->ObjectData();
        // Both the category and the massiveness must be listed, so one empty list spares every
        // prop.
        if (std::ranges::find(m_envObjectsCategoriesToDestroy, data.category) !=
                m_envObjectsCategoriesToDestroy.end() &&
            std::ranges::find(m_envObjectsMassivenessesToDestroy, data.massiveness) !=
                m_envObjectsMassivenessesToDestroy.end())
            object->TryApplyDamage(k_destroyingDamage, DamageSourceType::Default);
    }
}

// Duplicates.

void PieceDetectorDestroyerPieceObjects::Describe(Fields& fields) {
    fields.Required("ownerPlace", m_ownerPlace);
}

// The mark prevents a second subscription, which would handle each new piece twice.
void PieceDetectorDestroyerPieceObjects::OnNetworkInstantiate(const CallInfo&) {
    if (!Game::HasCoreHandle() || m_subscribed)
        return;
    Gameplay().OnSetupPlaceEvent.Add(this, &PieceDetectorDestroyerPieceObjects::OnSetupPlace);
    m_subscribed = true;
}

void PieceDetectorDestroyerPieceObjects::OnDisable() {
    if (m_subscribed && Game::HasCoreHandle())
        Gameplay().OnSetupPlaceEvent.Remove(this, &PieceDetectorDestroyerPieceObjects::OnSetupPlace);
    m_subscribed = false;
}

int32_t PieceDetectorDestroyerPieceObjects::GetDeltaTimestampBeforeInstantiate(const PlaceInstantiatedHandle& place) {
    return Net().ServerTimeSince(place.InstantiateServerTime());
}

// Runs in pieces already listening whenever one is set up. The new piece may hear its own
// announcement too, hence the test against the owner.
void PieceDetectorDestroyerPieceObjects::OnSetupPlace(PlaceInstantiatedHandle& place) {
    PlaceInstantiatedHandle* owner = m_ownerPlace;
    if (!owner || &place == owner || place.PlaceType() != owner->PlaceType())
        return;
    if (!BuildSystemConfig::CurrentLevelBuildSystemConfig())
        return;
    const Transform* ours = owner->PointForGetWorldCellIndex();
    const Transform* theirs = place.PointForGetWorldCellIndex();
    // The limit is a squared distance, so it means 0.1 units: pieces 0.05 apart give 0.0025 and
    // clash, while 0.2 apart gives 0.04 and both stay.
    if (!ours || !theirs || SqrDistance(ours->Position(), theirs->Position()) > k_samePlaceSqr)
        return;
    // The older piece stays; on a tie the one being set up goes.
    const int32_t ownerAge = GetDeltaTimestampBeforeInstantiate(*owner);
    const int32_t newAge = GetDeltaTimestampBeforeInstantiate(place);
    // Age counts from the server time, not from arrival here: ages 500 and 300 remove the new
    // piece, but 200 and 300 remove the owner, whose rival was placed earlier and arrived later.
    Remove(ownerAge >= newAge ? place : *owner);
}

// Every client that finds the clash silences the effects, but only the owner of the view destroys
// it. This bypasses OnDestructPlace, so the neighbours start no support check; the twin still
// stands in that place.
void PieceDetectorDestroyerPieceObjects::Remove(PlaceInstantiatedHandle& place) {
    if (EnvironmentObjectHealth* health = place.HealthComponent())
        health->AllowVFX = false;
    if (place.PV().IsMine())
        Net().Destroy(place.PV());
}

} // namespace game
