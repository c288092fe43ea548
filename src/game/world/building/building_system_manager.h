#pragma once

#include "game/world/api/build_system_config.h"
#include "game/world/api/building_system_manager.h"
#include "platform/rooms/remote_call.h"

namespace game {

class PlacePreviewHandle;

/// The building mode of one character. For the local player it shows the chosen piece's preview in front of the
/// camera, snapped to the level's grid, blue where the piece may go and red where not, and places the piece on the
/// apply input. Placing is free and unlimited. Other copies of the character only mirror the chosen kind.
class BuildingSystemManager final : public NetworkComponent, public IBuildingSystemManager {
public:
    ICharacterHandler* CharacterHandler() const override { return m_character.Get(); }
    bool CurrentPreviewPlaceIsMoved() const override { return m_isMoved; }
    bool CurrentPreviewPlaceIsAlignedToConnector() const override { return m_isAligned; }
    bool CurrentPreviewIsExistsAnyAllowConnection() const override { return m_existsAnyAllowConnection; }
    PlacePreviewHandle* CurrentPreviewSelectedPlace() const;
    /// Where the current preview snaps to, and whether that lies outside the building area.
    Vector3 SnappedPosition() const { return m_snappedPosition; }
    bool IsOutsideAllowedArea() const { return m_isOutsideAllowedArea; }

    void OnAwake() override;
    IBuildingSystemManager& Bind(ICharacterHandler& character) override;
    void OnFixedUpdate() override;
    void OnInputUpdated() override;

    bool TryEnableBuildingMode(bool enable) override;
    void GotoBuildingByStep(bool forward) override;
    bool TryRotatePlace(bool nextRotate) override;
    bool TrySetPreviewPlaceIndexAndSwitchBuldingMode(int index) override;

    void Describe(Fields& fields) override;

private:
    void OnDestroy() override;

    void HideAllPreviews();
    void ShowCurrentPreview();
    /// The building point before it is snapped; may also turn a stairs preview.
    Vector3 BuildingPoint(PlacePreviewHandle& preview, float cameraPitch, float slope, float& yawStep);
    void UpdatePreviewPosition(PlacePreviewHandle& preview);
    void UpdatePreviewTint(PlacePreviewHandle& preview, bool blocked) const;
    void SetupBuildingPiece(uint8_t pieceIndex, Vector3 position, Quaternion rootRotation, Quaternion childRotation,
                            bool placedOnEnvironment) const;

    void OnChangedCurrentPreviewPlaceIdRPC(uint8_t id);
    RemoteCall<&BuildingSystemManager::OnChangedCurrentPreviewPlaceIdRPC> m_changedPlaceIdCall{
        this, "OnChangedCurrentPreviewPlaceIdRPC", From::Owner};

    // Authored.
    std::string m_changeEffectSFX = "building_system_destruct_change";
    Ref<Transform> m_originPositionTransform;
    Ref<Transform> m_originRotationTransform;
    Ref<Transform> m_transformDebugBuildingPoint;
    Ref<Transform> m_alignedDebugBuildingPoint;

    Ref<ICharacterHandler> m_character;
    IBuildSystemConfig* m_config = nullptr;
    std::vector<Ref<PlacePreviewHandle>> m_previews;
    int m_placesCount = 0;
    int32_t m_changeSFXHash = 0;
    Vector3 m_snappedPosition;
    Vector3 m_lastSnappedPosition;
    int m_yawStep = 0;
    bool m_isOutsideAllowedArea = false;
    bool m_isMoved = false;
    bool m_isAligned = false;
    bool m_existsAnyAllowConnection = false;
};

} // namespace game
