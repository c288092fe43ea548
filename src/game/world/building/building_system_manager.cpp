/*
 * Turns a character's input and camera into building pieces. OnInputUpdated switches the mode,
 * chooses the kind and places the piece; OnFixedUpdate works out a point in front of the camera,
 * snaps it to the level's grid, runs the placement test, and then moves and tints the preview. The
 * two meet in m_existsAnyAllowConnection and m_isAligned, which the physics step writes and the
 * apply input needs both of. CurrentPreviewPlaceId indexes the previews that OnAwake makes, and
 * until Bind has given a character neither update does its work.
 */
#include "game/world/building/building_system_manager.h"

#include "game/app/api/sfx_manager.h"
#include "game/character/combat/api/character_camera.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_inventory_slots.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/api/character_movement.h"
#include "game/core/network/string_stable_hash.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/world/building/place_detector_connection.h"
#include "game/world/building/place_preview_handle.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/rooms/network.h"

namespace game {
namespace {

/// Previews wait this far below their character until they are first shown.
constexpr float k_parkedPreviewDepth = 10;
// Compared with squared distances, so two positions count as the same within 0.00001 units.
constexpr float k_samePosition = 1e-10f;
/// A view ray that lands on loose sand does not move the building point.
constexpr std::string_view k_ignoredGroundTag = "Sand";
/// Above this slope underfoot a stairs preview stops leaning on the camera to face downhill.
constexpr float k_steepSlope = 60;
// Both limits are on 180 minus the camera's x angle: 126 is reached at an x angle of 54, 150
// already at 30.
constexpr float k_lookingDownOnFlat = 126;
constexpr float k_lookingDownOnSteep = 150;
/// A view ray that meets a face lands a little beyond it, so that looking at a wall chooses the cell behind the wall
/// rather than the one that the camera stands in. Only sideways: heights decide the storey.
constexpr float k_reachPastFace = 0.3f;

/// The character's yaw in quarter turns; outside every range the last step holds.
int YawStep(float yaw, int last) {
    if (yaw > -45 && yaw <= 45)
        return 0;
    if (yaw > 45 && yaw <= 135)
        return 90;
    if (yaw > 135 && yaw <= 225)
        return 180;
    if (yaw > 225 && yaw <= 315)
        return 270;
    // The rest of the turn on the far side of 0, so that 350 gives the same step as 10.
    if (yaw > 315 && yaw < 360)
        return 0;
    return last;
}

} // namespace

void BuildingSystemManager::Describe(Fields& fields) {
    fields.Optional("changeEffectSFX", m_changeEffectSFX);
    fields.Optional("originPositionTransform", m_originPositionTransform);
    fields.Optional("originRotationTransform", m_originRotationTransform);
    fields.Optional("transformDebugBuildingPoint", m_transformDebugBuildingPoint);
    fields.Optional("alignedDebugBuildingPoint", m_alignedDebugBuildingPoint);
}

IBuildingSystemManager& BuildingSystemManager::Bind(ICharacterHandler& character) {
    m_character = &character;
    return *this;
}

void BuildingSystemManager::OnAwake() {
    m_changeSFXHash = StringStableHash::ComputeStableHash(m_changeEffectSFX);
    m_config = TryGetBuildSystemConfig();
    // Previews that already exist are kept, so a second call makes no duplicates. Without a config
    // m_placesCount stays 0, which makes GotoBuildingByStep return at once and leaves no index
    // that can be chosen.
    if (!m_config || !m_previews.empty())
        return;
    m_placesCount = static_cast<int>(m_config->PreviewPrefabs().size());
    const Vector3 parked = Object().Position() - Vector3::Up() * k_parkedPreviewDepth;
    for (const Template* source : m_config->PreviewPrefabs()) {
        GameObject& preview = Instantiate(*source, {.position = parked, .active = false});
        m_previews.emplace_back(&preview.Require<PlacePreviewHandle>());
    }
}

void BuildingSystemManager::OnDestroy() {
    for (const Ref<PlacePreviewHandle>& preview : m_previews)
        if (preview)
            preview->Object().Destroy();
    m_previews.clear();
}

PlacePreviewHandle* BuildingSystemManager::CurrentPreviewSelectedPlace() const {
    const int index = CurrentPreviewPlaceId.Value();
    // An index received from the owner is stored as it comes, so the range is tested here; callers
    // have to expect null, also when no previews were made.
    return index >= 0 && index < static_cast<int>(m_previews.size()) ? m_previews[index].Get() : nullptr;
}

// The mode and the piece kind.

void BuildingSystemManager::HideAllPreviews() {
    const PlacePreviewHandle* current = CurrentPreviewSelectedPlace();
    // All previews are gathered where the current one stands. UpdatePreviewPosition moves a
    // preview only after the snapped position has changed, so a newly chosen one left at its old
    // place would stay there until the builder aimed at another cell.
    const Vector3 at = current ? current->Object().Position() : Object().Position();
    for (const Ref<PlacePreviewHandle>& preview : m_previews) {
        if (!preview)
            continue;
        preview->Object().SetActive(false);
        preview->Object().SetPosition(at);
    }
}

void BuildingSystemManager::ShowCurrentPreview() {
    if (PlacePreviewHandle* preview = CurrentPreviewSelectedPlace())
        preview->Object().SetActive(true);
}

// True only when the mode really changed. The previews are switched before the value is set, so
// code that reads the new value finds them already shown or hidden.
bool BuildingSystemManager::TryEnableBuildingMode(bool enable) {
    if (!BuildingSystemEnabled.Value() || BuildingModeEnabled.Value() == enable)
        return false;
    if (enable)
        ShowCurrentPreview();
    else
        HideAllPreviews();
    BuildingModeEnabled.Set(enable);
    return true;
}

bool BuildingSystemManager::TrySetPreviewPlaceIndexAndSwitchBuldingMode(int placeIndex) {
    if (!BuildingSystemEnabled.Value())
        return false;
    // Choosing the kind that is already in hand puts building away, so one key both opens and
    // closes it.
    if (BuildingModeEnabled.Value() && placeIndex == CurrentPreviewPlaceId.Value()) {
        TryEnableBuildingMode(false);
        return true;
    }
    if (!BuildingModeEnabled.Value())
        TryEnableBuildingMode(true);
    if (placeIndex < 0 || placeIndex >= m_placesCount) {
        LogError(
            "BuildingSystemManager::TrySetPreviewPlaceIndex(arg0:int) cannot be less than zero or greater than the "
            "count of places prefabs");
        return false;
    }
    // Has to come before the index changes: the hidden previews are gathered at the old kind's
    // place, from where the new one takes over.
    HideAllPreviews();
    if (placeIndex != CurrentPreviewPlaceId.Value()) {
        const CharacterData* record = m_character ? m_character->CharacterData() : nullptr;
        if (SFXManager* sounds = SFXManager::Instance())
            sounds->PlayEffectByTagHashCode(
                m_changeSFXHash, m_character ? m_character->Root().Position() : Object().Position(),
                {.ownerId = record ? record->id : -1, .sourceTeam = m_character ? m_character->Team() : Team::Unknown});
        if (m_character && m_character->IsLocalActor())
            m_changedPlaceIdCall.ToOthers(static_cast<uint8_t>(placeIndex));
    }
    CurrentPreviewPlaceId.Set(placeIndex);
    ShowCurrentPreview();
    return true;
}

void BuildingSystemManager::GotoBuildingByStep(bool next) {
    if (m_placesCount <= 0)
        return;
    const int step = CurrentPreviewPlaceId.Value() + (next ? 1 : -1);
    // The second remainder brings a negative step back into range: with 4 kinds, stepping back
    // from 0 gives -1, then -1 + 4 = 3, while stepping on from 3 gives 4, which wraps to 0.
    TrySetPreviewPlaceIndexAndSwitchBuldingMode(((step % m_placesCount) + m_placesCount) % m_placesCount);
}

bool BuildingSystemManager::TryRotatePlace(bool nextRotate) {
    PlacePreviewHandle* preview = CurrentPreviewSelectedPlace();
    if (!BuildingSystemEnabled.Value() || !BuildingModeEnabled.Value() || !preview)
        return false;
    const float turn = preview->RotationMode() == RotationAngleMode::_90 ? 90.0f : 180.0f;
    // Turns the inner part alone. The root's rotation belongs to OnFixedUpdate, which sets it from
    // the character's yaw, so a turn applied there would be lost at the next step.
    Transform& part = preview->RotationTransform();
    part.SetRotation(part.Rotation() * Quaternion::AngleAxis(nextRotate ? turn : -turn, Vector3::Up()));
    return true;
}

void BuildingSystemManager::OnChangedCurrentPreviewPlaceIdRPC(uint8_t id) {
    CurrentPreviewPlaceId.Set(id);
}

// One physics step of the local user.

Vector3 BuildingSystemManager::BuildingPoint(PlacePreviewHandle& preview, float cameraPitch, float slope,
                                             float& yawStep) {
    Transform& part = preview.RotationTransform();
    const Vector3 local = part.LocalEulerAngles();
    const bool isStairs = preview.PlaceType() == PlaceType::Stairs;
    // On a slope above 60 a gentler look down is enough: at an x angle of 40 the pitch is 140,
    // which turns the stairs there but not on flatter ground.
    const bool looksSteeplyDown =
        cameraPitch > 0 && cameraPitch <= (slope <= k_steepSlope ? k_lookingDownOnFlat : k_lookingDownOnSteep);

    Vector3 shift;
    for (const OffsetPositionFromRotationAngle& entry : preview.OffsetPositionFromRotationAngles())
        if (entry.angle == local.y) {
            shift = entry.offsetOriginPositionPoint;
            break;
        }
    // Stairs looked down upon turn to face the builder, so that they lead down.
    if (isStairs)
        part.SetLocalEulerAngles({local.x, looksSteeplyDown ? -180.0f : 0.0f, local.z});
    if (isStairs && slope <= k_steepSlope && cameraPitch <= k_lookingDownOnSteep)
        shift = preview.OffsetPositionForForNegativelyInclinedSurface().offsetOriginPositionPoint;

    const Transform& origin = m_originPositionTransform ? *m_originPositionTransform : Object();
    const Vector3 inOrigin = origin.LocalPosition() + preview.OffsetOriginPositionPoint() + shift;
    m_yawStep = YawStep(Object().EulerAngles().y, m_yawStep);
    yawStep = static_cast<float>(m_yawStep);
    // The sum is in the space of the origin's parent, as it starts from a local position; without
    // a parent that space is the world's.
    return origin.Parent() ? origin.Parent()->TransformPoint(inOrigin) : inOrigin;
}

void BuildingSystemManager::OnFixedUpdate() {
    // Cleared first, so that any early return below leaves nothing that the apply input could act
    // on.
    m_existsAnyAllowConnection = false;
    if (!BuildingSystemEnabled.Value() || !BuildingModeEnabled.Value() || !m_character || !m_config)
        return;
    const BuildSystemLevelConfig* level = BuildSystemConfig::CurrentLevelBuildSystemConfig();
    PlacePreviewHandle* preview = CurrentPreviewSelectedPlace();
    // The snapping call takes a missing area for no limit at all, so a level without a registered
    // mesh is turned away here instead.
    const MeshCollider* area = Game::HasCoreHandle() ? Gameplay().allowedAreaForBuildingCollider.Get() : nullptr;
    if (!level || !preview || !area)
        return;

    const Transform& camera = m_character->CharacterCamera().Camera().Object();
    const float pitch = 180 - camera.EulerAngles().x;
    const float slope = m_character->Movement().SlopeAngle();
    float yaw = 0;
    Vector3 point = BuildingPoint(*preview, pitch, slope, yaw);
    preview->Object().SetRotation(Quaternion::Euler(0, yaw, 0));

    Transform& part = preview->RotationTransform();
    const Vector3 fromCamera = camera.Position();
    // The ray ends at the building point, so only what stands between the camera and that point
    // can replace it.
    if (const auto hit = Service<Physics>().Raycast({fromCamera, camera.Forward()}, Distance(fromCamera, point),
                                                    {m_config->PieceDetectorCollision(), Triggers::Ignore});
        hit && hit->collider && hit->collider->Object().Tag() != k_ignoredGroundTag) {
        if (preview->PlaceType() == PlaceType::Stairs) {
            // Undoes the turn that BuildingPoint may have made for a look down: against a surface
            // in view the stairs keep their plain direction.
            const Vector3 local = part.LocalEulerAngles();
            part.SetLocalEulerAngles({local.x, 0, local.z});
        }
        const Vector3 ahead{camera.Forward().x, 0, camera.Forward().z};
        point = hit->point + ahead.Normalized() * k_reachPastFace;
    }

    CellIndex cell;
    m_snappedPosition =
        level->GetNearestWorldPositionInGrid(point, m_config->SizeCell(), area, cell, m_isOutsideAllowedArea);
    if (m_transformDebugBuildingPoint)
        m_transformDebugBuildingPoint->SetPosition(point);
    if (m_alignedDebugBuildingPoint)
        m_alignedDebugBuildingPoint->SetPosition(m_snappedPosition);

    // The test speaks of where the preview stood through the last step; a preview that moves now is judged next.
    m_existsAnyAllowConnection =
        preview->PlaceDetectorConnection().CheckExistsAnyAllowConnection() && !m_isOutsideAllowedArea;
    bool blocked = false;
    // A preview that the camera cannot see must not be placed, whatever the detector found;
    // blocked hands this on to the tint, whose own tests know nothing of it.
    if (!preview->IsVisibleForCamera()) {
        m_existsAnyAllowConnection = false;
        blocked = true;
    }
    UpdatePreviewPosition(*preview);
    UpdatePreviewTint(*preview, blocked);
}

void BuildingSystemManager::UpdatePreviewPosition(PlacePreviewHandle& preview) {
    // A new cell takes two steps. In the first the preview is moved and m_isAligned falls, which
    // holds back the apply input; in the second the preview is found in place and m_isAligned
    // rises, by when the placement test has run at the new position. So a permission won in one
    // cell is not spent in another.
    if (SqrDistance(m_snappedPosition, m_lastSnappedPosition) >= k_samePosition) {
        m_isMoved = true;
        m_lastSnappedPosition = m_snappedPosition;
        OnChangePositionPlaceOnGridEvent(preview.Object());
    }
    if (!m_isMoved)
        return;
    if (SqrDistance(preview.Object().Position(), m_snappedPosition) < k_samePosition) {
        m_isMoved = false;
        m_isAligned = true;
    } else {
        m_isAligned = false;
        preview.Object().SetPosition(m_snappedPosition);
    }
}

void BuildingSystemManager::UpdatePreviewTint(PlacePreviewHandle& preview, bool blocked) const {
    const PlaceDetectorConnection& detector = preview.PlaceDetectorConnection();
    if (detector.CanBuild() && !m_isOutsideAllowedArea && !blocked) {
        preview.EnableDrawing(true);
        preview.SetBlueMaterial();
        return;
    }
    // Another piece in the way hides the preview rather than showing a red piece inside it.
    preview.EnableDrawing(!detector.PieceIsOverlapedOtherPiece());
    preview.SetRedMaterial();
}

// Each frame, after the input.

void BuildingSystemManager::OnInputUpdated() {
    if (!BuildingSystemEnabled.Value() || !m_character)
        return;
    const InputSnapshot& input = m_character->InputManager().Input();
    const std::size_t slots = m_character->InventorySlots().SlotsItems().size();
    // A slot key puts building away only if the character has that slot: with 3 slots, the first 3
    // keys count.
    for (std::size_t slot = 0; slot < input.slot.size(); ++slot)
        if (input.slot[slot] && slot + 1 <= slots)
            TryEnableBuildingMode(false);
    if (BuildingModeEnabled.Value() && input.returnToWeapon)
        TryEnableBuildingMode(false);
    for (std::size_t piece = 0; piece < input.buildingPlace.size(); ++piece)
        if (input.buildingPlace[piece])
            TrySetPreviewPlaceIndexAndSwitchBuldingMode(static_cast<int>(piece));

    const PlacePreviewHandle* preview = CurrentPreviewSelectedPlace();
    // Both flags come from the last physics step. IsMine keeps copies of the character on other
    // clients from placing the piece again.
    if (!BuildingModeEnabled.Value() || !input.buildingApplyPlace || !m_existsAnyAllowConnection || !m_isAligned ||
        !preview || !m_character->NetworkView().IsMine())
        return;
    SetupBuildingPiece(static_cast<uint8_t>(CurrentPreviewPlaceId.Value()), preview->Object().Position(),
                       preview->Object().Rotation(), preview->RotationTransform().LocalRotation(),
                       preview->PlaceDetectorConnection().AllowConnectionToEnvironment());
    // One press places one piece.
    m_existsAnyAllowConnection = false;
}

void BuildingSystemManager::SetupBuildingPiece(uint8_t pieceIndex, Vector3 position, Quaternion rootRotation,
                                               Quaternion childRotation, bool placedOnEnvironment) const {
    using namespace HashtableKeys;
    // m_config is set by now, since m_existsAnyAllowConnection rises only in a step that found it.
    const auto& pieces = m_config->InstantiatedPrefabs();
    if (pieceIndex >= pieces.size() || !pieces[pieceIndex])
        return;
    const NetworkTable table{{k_BuildingSystem_RotationChild, childRotation},
                             {k_BuildingSystem_PlacedOnEnvironment, placedOnEnvironment},
                             {k_BuildingSystem_InstantiateServerTime, Net().ServerTime()},
                             {k_BuildingSystem_SenderNetworkViewId, m_character->NetworkView().Id()}};
    Net().Instantiate(pieces[pieceIndex]->Name(), position, rootRotation, NetworkArray{table});
}

} // namespace game
