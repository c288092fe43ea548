#pragma once

#include "game/ai/api/visual_detectable_entity.h"
#include "game/core/prelude.h"
#include "game/multiplayer/api/team.h"
#include "platform/rooms/network_component.h"

// What the rest of the game knows of a built piece: its kind, its place on the grid, and the markers that tell its
// colliders from the level's.

namespace game {

class EnvironmentObjectHealth;
class OverlapedEnvObjectDetector;
class GameplayData;
struct CharacterData;

/// The kinds of piece. A wall and a window wall are both walls: one cannot stand where the other does.
enum class PlaceType : uint8_t { Floor, Stairs, Wall };
ENUM_NAMES(PlaceType, Floor, Stairs, Wall);

/// On each collider of a built piece, preview or placed, so that placement tests and feet recognise it.
class PieceMarker final : public Component {};

/// The root of a placed piece, on every client: it reads the placement, plays the set-up effects, keeps track of what
/// holds the piece up, and takes the piece down when nothing does. Its health is the piece's `EnvironmentObjectHealth`,
/// which alone answers the damage calls, so each hit counts once.
class PlaceInstantiatedHandle final : public NetworkComponent {
public:
    game::PlaceType PlaceType() const { return m_placeType; }
    bool PlacedOnEnvironment() const { return m_placedOnEnvironment; }
    void SetPlacedOnEnvironment(bool placed) { m_placedOnEnvironment = placed; }
    Transform* RotationTrasform() const { return m_rotationTransform.Get(); }
    Transform* PointForGetWorldCellIndex() const { return m_pointForGetWorldCellIndex.Get(); }
    /// Server milliseconds at placement; it wraps, so compare by difference.
    int32_t InstantiateServerTime() const { return m_instantiateServerTime; }
    void SetInstantiateServerTime(int32_t time) { m_instantiateServerTime = time; }
    platform::NetworkView& PV() const { return View(); }
    EnvironmentObjectHealth* HealthComponent() const;
    Team CreatorTeam() const { return m_creatorTeam; }
    void SetCreatorTeam(Team team) { m_creatorTeam = team; }
    CharacterData* Creator() const;

    bool TryGetLeftNeighboringPlace(PlaceInstantiatedHandle*& place) const;
    bool TryGetRightNeighboringPlace(PlaceInstantiatedHandle*& place) const;
    bool TryGetTopNeighboringPlace(PlaceInstantiatedHandle*& place) const;
    bool TryGetBottomNeighboringPlace(PlaceInstantiatedHandle*& place) const;
    bool IsExistLeftConnectOfEnvObject() const;
    bool IsExistRightConnectOfEnvObject() const;
    bool IsExistTopConnectOfEnvObject() const;
    bool IsExistBottomConnectOfEnvObject() const;

    /// Checks again, half a second on, whether anything still holds the piece up, and takes it down if not.
    void TryDestroyAfterDelay();
    /// Whether the piece stands, directly or through the pieces it touches, on something. The search keeps its own
    /// stack, so a tower of any height cannot overflow the call stack, and visits each piece once.
    bool HasGroundSupport(PlaceInstantiatedHandle& checker);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnNetworkInstantiate(const CallInfo& info) override;

    void ReadPlacement();
    void PlaySetupEffects() const;
    void SubscribeToMatchRules();
    void OnRemoveTerrainSupportObject();
    void OnDestructPlace();
    void OnCharacterDeath(CharacterData& character);
    void OnCharacterLeftRoom(CharacterData& character);
    void OnRoundChanged(int round);
    /// The master takes a builder's pieces down by the match rules, through the same damage as a hit.
    void RemoveByMatchRules();
    Sequence DestroyAfterDelay();

    PlaceInstantiatedHandle* NeighbourAt(const Transform* trigger) const;
    std::array<PlaceInstantiatedHandle*, 4> Neighbours() const;
    bool AnyEnvironmentConnection() const;

    // Authored.
    Ref<EnvironmentObjectHealth> m_healthComponent;
    Ref<Transform> m_rotationTransform;
    Ref<Transform> m_pointForGetWorldCellIndex;
    Ref<Transform> m_leftPointTrigger;
    Ref<Transform> m_rightPointTrigger;
    Ref<Transform> m_topPointTrigger;
    Ref<Transform> m_bottomPointTrigger;
    Ref<OverlapedEnvObjectDetector> m_leftEnvObjectDetector;
    Ref<OverlapedEnvObjectDetector> m_rightEnvObjectDetector;
    Ref<OverlapedEnvObjectDetector> m_topEnvObjectDetector;
    Ref<OverlapedEnvObjectDetector> m_bottomEnvObjectDetector;
    LayerMask m_piecePointMask;
    game::PlaceType m_placeType = game::PlaceType::Floor;
    Ref<Transform> m_vfxAnchor;
    std::string m_setupPlaceVFXName = "building_system_piece_setup";
    std::string m_setupPlaceSFXTag = "building_system_setup_place";
    Vector3 m_vfxScale = Vector3::One();
    bool m_updNavMeshOnStart = false;
    bool m_updNavMeshOnDestroy = true;

    // Of this placement.
    bool m_placedOnEnvironment = false;
    int32_t m_instantiateServerTime = 0;
    Team m_creatorTeam = Team::Unknown;
    Ref<CharacterData> m_creator;
    int32_t m_setupVFXHash = 0;
    int32_t m_setupSFXHash = 0;
    bool m_subscribedToDeaths = false;
    bool m_subscribedToRounds = false;
    bool m_isRemoving = false;
    SequenceHandle m_delayedCheck;
};

} // namespace game
