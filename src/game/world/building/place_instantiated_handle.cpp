/*
 * Carries a placed piece from its arrival over the network to its return to the pool.
 * OnNetworkInstantiate hooks up the events, ReadPlacement restores what the builder sent, and the
 * piece is then announced to listeners. The loss of a support, be it a prop or a neighbouring
 * piece, starts one delayed check that walks from neighbour to neighbour in search of a piece held
 * by the level. If there is none, OnDestructPlace takes the piece down and sets its neighbours
 * checking, so a collapse spreads step by step. OnDisable undoes the subscriptions, since the same
 * object is used again.
 */
#include "game/app/api/sfx_manager.h"
#include "game/core/network/string_stable_hash.h"
#include "game/data/api/game_actions.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/pending/api/navigation_updates.h"
#include "game/world/api/built_pieces.h"
#include "game/world/api/hit_effects.h"
#include "game/world/building/support_detectors.h"
#include "game/world/environment/environment_object_health.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/rooms/network.h"

namespace game {
namespace {

// Colliders beyond the tenth are not looked at. The piece's own colliders can take up slots too,
// as they are sorted out only after the query.
constexpr std::size_t k_overlaps = 10;
/// What the match rules deal to take a piece down.
constexpr float k_removingDamage = 1000;
/// How long a piece that lost a support waits before it looks again, so that what falls together falls as one.
constexpr double k_supportCheckDelay = 0.5;

} // namespace

EnvironmentObjectHealth* PlaceInstantiatedHandle::HealthComponent() const {
    return m_healthComponent.Get();
}

CharacterData* PlaceInstantiatedHandle::Creator() const {
    return m_creator.Get();
}

// An optional reference can stay null, and the code here tests it before use; a piece without a
// trigger at some edge simply has no neighbour there.
void PlaceInstantiatedHandle::Describe(Fields& fields) {
    fields.Required("placeType", m_placeType);
    fields.Required("pointForGetWorldCellIndex", m_pointForGetWorldCellIndex);
    fields.Optional("healthComponent", m_healthComponent);
    fields.Optional("rotationTransform", m_rotationTransform);
    fields.Optional("leftPointTrigger", m_leftPointTrigger);
    fields.Optional("rightPointTrigger", m_rightPointTrigger);
    fields.Optional("topPointTrigger", m_topPointTrigger);
    fields.Optional("bottomPointTrigger", m_bottomPointTrigger);
    fields.Optional("leftEnvObjectDetector", m_leftEnvObjectDetector);
    fields.Optional("rightEnvObjectDetector", m_rightEnvObjectDetector);
    fields.Optional("topEnvObjectDetector", m_topEnvObjectDetector);
    fields.Optional("bottomEnvObjectDetector", m_bottomEnvObjectDetector);
    fields.Optional("piecePointMask", m_piecePointMask);
    fields.Optional("vfxAnchor", m_vfxAnchor);
    fields.Optional("setupPlaceVFXName", m_setupPlaceVFXName);
    fields.Optional("setupPlaceSFXTag", m_setupPlaceSFXTag);
    fields.Optional("vfxScale", m_vfxScale);
    fields.Optional("updNavMeshOnStart", m_updNavMeshOnStart);
    fields.Optional("updNavMeshOnDestroy", m_updNavMeshOnDestroy);
}

// The names are hashed once for the life of the object, so each later setup plays its effects by
// hash alone.
void PlaceInstantiatedHandle::OnCreate() {
    m_setupVFXHash = StringStableHash::ComputeStableHash(m_setupPlaceVFXName);
    m_setupSFXHash = StringStableHash::ComputeStableHash(m_setupPlaceSFXTag);
}

// Setting up, on every client.

void PlaceInstantiatedHandle::OnNetworkInstantiate(const CallInfo&) {
    for (OverlapedEnvObjectDetector* detector : {m_leftEnvObjectDetector.Get(), m_rightEnvObjectDetector.Get(),
                                                 m_topEnvObjectDetector.Get(), m_bottomEnvObjectDetector.Get()})
        if (detector)
            detector->OnEnvObjectConnectorDestroyEvent.Add(this,
                                                           &PlaceInstantiatedHandle::OnRemoveTerrainSupportObject);
    if (EnvironmentObjectHealth* health = m_healthComponent) {
        // A piece that went quietly as a duplicate comes back from the pool with its effects.
        health->AllowVFX = true;
        health->OnManualDestructObjectEvent.Add(this, &PlaceInstantiatedHandle::OnDestructPlace);
    }
    m_isRemoving = false;
    // Has to come before OnSetupPlaceEvent, because listeners that look for duplicates compare the
    // server times read here.
    ReadPlacement();
    if (!Game::HasCoreHandle())
        return;
    Gameplay().OnSetupPlaceEvent(*this);
    SubscribeToMatchRules();
    if (m_updNavMeshOnStart)
        RequestNavigationSurfaceRebuild();
}

void PlaceInstantiatedHandle::ReadPlacement() {
    using namespace HashtableKeys;
    // A pooled object still holds the creator of its last use, so both fields are cleared before
    // the early return below.
    m_creator = nullptr;
    m_creatorTeam = Team::Unknown;
    const NetworkTable* table = View().InstantiationTable();
    if (!table)
        return;
    if (const auto rotation = table->Get<Quaternion>(k_BuildingSystem_RotationChild); rotation && m_rotationTransform)
        m_rotationTransform->SetLocalRotation(rotation->Normalized());
    m_placedOnEnvironment = table->Get<bool>(k_BuildingSystem_PlacedOnEnvironment).value_or(false);
    m_instantiateServerTime = table->Get<int32_t>(k_BuildingSystem_InstantiateServerTime).value_or(0);
    const auto builderView = table->Get<int32_t>(k_BuildingSystem_SenderNetworkViewId);
    // The builder arrives as a network view id and is looked up among the characters known here.
    // Without a match the creator stays null and the team Unknown, and the death and leaving rules
    // then pass this piece over.
    if (builderView && Game::HasCoreHandle())
        for (CharacterData* character : Gameplay().CharactersData())
            if (character->networkView && character->networkView->Id() == *builderView) {
                m_creator = character;
                break;
            }
    CharacterData* creator = m_creator;
    m_creatorTeam = creator ? creator->team : Team::Unknown;
    // Only the client whose own player built the piece reports it; a local character spawned as a
    // bot does not count.
    if (creator && creator->isLocalUser && !creator->isSpawnedAsBot && m_healthComponent)
        GameActionGameObjectData::Create(creator, EGameActionGameObject::Spawed, m_healthComponent->ObjectData())
            .Send();
    if (!m_healthComponent || m_healthComponent->AllowVFX)
        PlaySetupEffects();
}

// Falls back to the piece's own transform when no anchor is set, and to owner id -1 when the
// creator is unknown. If one manager is absent, the other still plays its part.
void PlaceInstantiatedHandle::PlaySetupEffects() const {
    const Transform& anchor = m_vfxAnchor ? *m_vfxAnchor : Object();
    const CharacterData* creator = m_creator;
    if (VFXManager* effects = VFXManager::Instance())
        effects->PlayEffectByTagHashCode(m_setupVFXHash, {.position = anchor.Position(),
                                                          .rotation = anchor.Rotation(),
                                                          .scale = m_vfxScale,
                                                          .returnAfterPlay = true});
    if (SFXManager* sounds = SFXManager::Instance())
        sounds->PlayEffectByTagHashCode(m_setupSFXHash, anchor.Position(),
                                        {.ownerId = creator ? creator->id : -1, .sourceTeam = m_creatorTeam});
}

// In DM a piece goes when its creator dies or leaves; in a rounds mode every piece goes when the
// round changes. The flags record which events were taken, so OnDisable can undo exactly those
// without needing a running mode.
void PlaceInstantiatedHandle::SubscribeToMatchRules() {
    const IGameMode* mode = RunningMode();
    if (!mode)
        return;
    GameplayData& gameplay = Gameplay();
    if (mode->IsGameModeIsDM()) {
        gameplay.OnDeathCharacterEvent.Add(this, &PlaceInstantiatedHandle::OnCharacterDeath);
        gameplay.OnLeftRoomCharacterHandlerEvent.Add(this, &PlaceInstantiatedHandle::OnCharacterLeftRoom);
        m_subscribedToDeaths = true;
    } else if (mode->IsGameModeIsRounds()) {
        gameplay.CurrentRound.OnChangedEvent.Add(this, &PlaceInstantiatedHandle::OnRoundChanged);
        m_subscribedToRounds = true;
    }
}

// The match rules, decided by the master.

void PlaceInstantiatedHandle::OnCharacterDeath(CharacterData& character) {
    const CharacterData* creator = m_creator;
    if (creator && character.id == creator->id)
        RemoveByMatchRules();
}

// The local user's own departure is passed over, so this acts only when somebody else leaves.
void PlaceInstantiatedHandle::OnCharacterLeftRoom(CharacterData& character) {
    const CharacterData* creator = m_creator;
    if (creator && character.id == creator->id && !creator->isLocalUser)
        RemoveByMatchRules();
}

void PlaceInstantiatedHandle::OnRoundChanged(int) {
    RemoveByMatchRules();
}

// Each client hears the match events, but only the master deals the damage, so it is not dealt
// once per client. A piece without a health component is left standing by these rules.
void PlaceInstantiatedHandle::RemoveByMatchRules() {
    if (Net().IsMasterClient() && m_healthComponent)
        m_healthComponent->TryApplyDamage(k_removingDamage, DamageSourceType::Default);
}

// Coming down.

void PlaceInstantiatedHandle::OnDestructPlace() {
    // A leaver's pieces pass to the master, which then removes them as their owner.
    if (!View().IsMine() || m_isRemoving)
        return;
    // Set before the calls below, so that another destruct event raised meanwhile returns at the
    // test above instead of destroying the view twice.
    m_isRemoving = true;
    // Neighbours are found by physics queries at this piece's own triggers, so they are gathered
    // while it still stands. Their checks begin with a delay, which gives this piece time to go
    // before they look for support.
    for (PlaceInstantiatedHandle* neighbour : Neighbours())
        if (neighbour)
            neighbour->TryDestroyAfterDelay();
    Net().Destroy(View());
}

// Called when one edge has lost its last support. Another edge may still be held by the level, and
// then the piece stays and keeps counting as grounded for those that lean on it.
void PlaceInstantiatedHandle::OnRemoveTerrainSupportObject() {
    if (AnyEnvironmentConnection()) {
        m_placedOnEnvironment = true;
        return;
    }
    m_placedOnEnvironment = false;
    TryDestroyAfterDelay();
}

// One check at a time is enough: if two neighbours fall within the wait, the second call finds the
// first check running and returns.
void PlaceInstantiatedHandle::TryDestroyAfterDelay() {
    if (!IsActiveAndEnabled() || m_delayedCheck.IsRunning())
        return;
    m_delayedCheck = Start(DestroyAfterDelay());
}

// Support is tested only after the wait, so a grounded piece set next to this one in that half
// second saves it. OnDestructPlace then acts only on the client that owns the piece.
Sequence PlaceInstantiatedHandle::DestroyAfterDelay() {
    co_await RealSeconds(k_supportCheckDelay);
    co_await NextFrame();
    if (!HasGroundSupport(*this))
        OnDestructPlace();
}

// Walks depth first through touching pieces until one is held by the level. In a row A, B, C with
// only C grounded, a check from A visits A, B and C and returns true; once B is gone, A finds no
// neighbour and the result is false. The visited list makes the walk end even when pieces form a
// ring.
bool PlaceInstantiatedHandle::HasGroundSupport(PlaceInstantiatedHandle& checker) {
    std::vector<PlaceInstantiatedHandle*> pending{&checker};
    std::vector<const PlaceInstantiatedHandle*> visited;
    while (!pending.empty()) {
        PlaceInstantiatedHandle* piece = pending.back();
        pending.pop_back();
        // A piece can be queued twice, by two neighbours, before its first visit, so it is tested
        // again here.
        if (std::ranges::find(visited, piece) != visited.end())
            continue;
        visited.push_back(piece);
        // Either is enough: the remembered flag, first set from the builder's data, or what an
        // edge detector reports now. The detectors scan in a fixed step, so until then the flag
        // alone can ground a piece.
        if (piece->m_placedOnEnvironment || piece->AnyEnvironmentConnection())
            return true;
        for (PlaceInstantiatedHandle* neighbour : piece->Neighbours())
            if (neighbour && std::ranges::find(visited, neighbour) == visited.end())
                pending.push_back(neighbour);
    }
    return false;
}

// Returns the first other piece that the trigger's box touches, or null; with several in reach,
// the order of the physics results decides.
PlaceInstantiatedHandle* PlaceInstantiatedHandle::NeighbourAt(const Transform* trigger) const {
    if (!trigger)
        return nullptr;
    const auto* box = trigger->Object().Find<BoxCollider>();
    // The query wants half extents in world units: a box of size 2 under a scale of 0.5 is 1 wide
    // and gives 0.5. Without a box collider a unit cube around the trigger is used.
    const Vector3 halfSize = box ? Scale(box->Size(), trigger->WorldScale()) / 2 : Vector3::One() / 2;
    const Vector3 centre = box ? trigger->TransformPoint(box->Center()) : trigger->Position();
    Collider* buffer[k_overlaps];
    for (const Collider* collider :
         Service<Physics>().OverlapBox(centre, halfSize, trigger->Rotation(), buffer, m_piecePointMask)) {
        if (&collider->Object() == &trigger->Object())
            continue;
        // The collider may sit on a child of the piece, hence the search upwards. It also leads
        // from this piece's other colliders back to this piece, which must not count as its own
        // neighbour.
        PlaceInstantiatedHandle* piece = collider->Object().FindInAncestors<PlaceInstantiatedHandle>();
        if (piece && piece != this)
            return piece;
    }
    return nullptr;
}

// Runs up to four physics queries per call and keeps nothing, so the result is true only for the
// moment. Sides without a piece are null, and one piece may appear on two sides.
std::array<PlaceInstantiatedHandle*, 4> PlaceInstantiatedHandle::Neighbours() const {
    return {NeighbourAt(m_leftPointTrigger), NeighbourAt(m_rightPointTrigger), NeighbourAt(m_topPointTrigger),
            NeighbourAt(m_bottomPointTrigger)};
}

// The argument is written in either case: on false it is null, not its former value. The other
// three sides work alike.
bool PlaceInstantiatedHandle::TryGetLeftNeighboringPlace(PlaceInstantiatedHandle*& place) const {
    return (place = NeighbourAt(m_leftPointTrigger)) != nullptr;
}

bool PlaceInstantiatedHandle::TryGetRightNeighboringPlace(PlaceInstantiatedHandle*& place) const {
    return (place = NeighbourAt(m_rightPointTrigger)) != nullptr;
}

bool PlaceInstantiatedHandle::TryGetTopNeighboringPlace(PlaceInstantiatedHandle*& place) const {
    return (place = NeighbourAt(m_topPointTrigger)) != nullptr;
}

bool PlaceInstantiatedHandle::TryGetBottomNeighboringPlace(PlaceInstantiatedHandle*& place) const {
    return (place = NeighbourAt(m_bottomPointTrigger)) != nullptr;
}

namespace {

// An edge without a detector counts as not held.
bool Holds(const Ref<OverlapedEnvObjectDetector>& detector) {
    return detector && detector->ExistAnyConnectionFromEnvironment();
}

} // namespace

bool PlaceInstantiatedHandle::IsExistLeftConnectOfEnvObject() const {
    return Holds(m_leftEnvObjectDetector);
}

bool PlaceInstantiatedHandle::IsExistRightConnectOfEnvObject() const {
    return Holds(m_rightEnvObjectDetector);
}

bool PlaceInstantiatedHandle::IsExistTopConnectOfEnvObject() const {
    return Holds(m_topEnvObjectDetector);
}

bool PlaceInstantiatedHandle::IsExistBottomConnectOfEnvObject() const {
    return Holds(m_bottomEnvObjectDetector);
}

bool PlaceInstantiatedHandle::AnyEnvironmentConnection() const {
    return IsExistLeftConnectOfEnvObject() || IsExistRightConnectOfEnvObject() || IsExistTopConnectOfEnvObject() ||
           IsExistBottomConnectOfEnvObject();
}

// Going back to the pool.

void PlaceInstantiatedHandle::OnDisable() {
    m_placedOnEnvironment = false;
    // A check left running could take the object down in its next use, for a support lost in this
    // one.
    m_delayedCheck.Stop();
    for (OverlapedEnvObjectDetector* detector : {m_leftEnvObjectDetector.Get(), m_rightEnvObjectDetector.Get(),
                                                 m_topEnvObjectDetector.Get(), m_bottomEnvObjectDetector.Get()})
        if (detector)
            detector->OnEnvObjectConnectorDestroyEvent.Remove(this,
                                                              &PlaceInstantiatedHandle::OnRemoveTerrainSupportObject);
    if (EnvironmentObjectHealth* health = m_healthComponent)
        health->OnManualDestructObjectEvent.Remove(this, &PlaceInstantiatedHandle::OnDestructPlace);
    // Without the core there is no gameplay data to unsubscribe from, yet the flags are still
    // cleared below so that the next use starts afresh.
    if (Game::HasCoreHandle()) {
        if (m_subscribedToDeaths) {
            Gameplay().OnDeathCharacterEvent.Remove(this, &PlaceInstantiatedHandle::OnCharacterDeath);
            Gameplay().OnLeftRoomCharacterHandlerEvent.Remove(this, &PlaceInstantiatedHandle::OnCharacterLeftRoom);
        }
        if (m_subscribedToRounds)
            Gameplay().CurrentRound.OnChangedEvent.Remove(this, &PlaceInstantiatedHandle::OnRoundChanged);
    }
    m_subscribedToDeaths = m_subscribedToRounds = false;
    if (m_updNavMeshOnDestroy)
        RequestNavigationSurfaceRebuild();
}

} // namespace game
