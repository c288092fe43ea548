#pragma once

#include "game/world/api/built_pieces.h"

namespace platform {
class Material;
class Renderer;
} // namespace platform

namespace game {

class PlaceDetectorConnection;

/// The step of a manual turn of a preview.
enum class RotationAngleMode : uint8_t { _90, _180 };
ENUM_NAMES(RotationAngleMode, _90, _180);

/// An extra shift of the building point, chosen by the local yaw of the preview's rotation part.
struct OffsetPositionFromRotationAngle {
    float angle = 0;
    Vector3 offsetOriginPositionPoint;

    void Describe(Fields& fields) {
        fields.Optional("angle", angle);
        fields.Optional("offsetOriginPositionPoint", offsetOriginPositionPoint);
    }
};

/// The local, translucent stand-in of a piece that the builder aims with: blue where the piece may go, red where not.
class PlacePreviewHandle final : public Component {
public:
    Transform* MeshTransform() const;
    Transform& RotationTransform() const { return *m_rotationTransform; }
    game::PlaceDetectorConnection& PlaceDetectorConnection() const { return *m_placeDetectorConnection; }
    game::RotationAngleMode RotationMode() const { return m_rotationMode; }
    Vector3 OffsetOriginPositionPoint() const { return m_offsetOriginPositionPoint; }
    const std::vector<OffsetPositionFromRotationAngle>& OffsetPositionFromRotationAngles() const {
        return m_offsetPositionFromRotationAngles;
    }
    const OffsetPositionFromRotationAngle& OffsetPositionForForNegativelyInclinedSurface() const {
        return m_offsetPositionForForNegativelyInclinedSurface;
    }
    game::PlaceType PlaceType() const { return m_placeType; }
    bool UsePointBuildingForDetectionCollisionOfForwardPlace() const {
        return m_usePointBuildingForDetectionCollisionOfForwardPlace;
    }
    bool IsVisibleForCamera() const;
    /// Whether the preview is drawn, and in which of its two looks.
    bool IsDrawn() const { return m_isDrawn; }
    bool IsBlue() const { return m_isBlue; }

    void EnableDrawing(bool enable);
    void SetBlueMaterial();
    void SetRedMaterial();
    void SetMaterial(const std::vector<const Material*>& materials);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    Ref<Transform> m_rotationTransform;
    Ref<game::PlaceDetectorConnection> m_placeDetectorConnection;
    Ref<Renderer> m_meshRendererPlace;
    std::vector<const Material*> m_blueMaterials;
    std::vector<const Material*> m_redMaterials;
    game::RotationAngleMode m_rotationMode = game::RotationAngleMode::_90;
    Vector3 m_offsetOriginPositionPoint;
    std::vector<OffsetPositionFromRotationAngle> m_offsetPositionFromRotationAngles;
    OffsetPositionFromRotationAngle m_offsetPositionForForNegativelyInclinedSurface;
    game::PlaceType m_placeType = game::PlaceType::Floor;
    bool m_useOffsetPositionFromCameraAngle = false;
    bool m_usePointBuildingForDetectionCollisionOfForwardPlace = false;

    std::vector<Renderer*> m_renderers;
    bool m_isDrawn = true;
    bool m_isBlue = true;
};

} // namespace game
