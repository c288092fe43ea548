#pragma once

#include "game/app/api/graphics_quality_config.h"

namespace platform {
class Mesh;
class SkinnedMeshRenderer;
} // namespace platform

namespace game {

/// Has its object's camera draw at the settings' resolution scale; the picture is stretched back over the screen.
class CameraResolutionScaler final : public Component {
    void OnEnable() override;
    void OnDisable() override;
    void Apply();
};

/// Swaps a skinned mesh for a simpler one as the graphics quality goes down.
class SkinnedMeshQuality final : public Component {
public:
    const Mesh* GetMeshByQuality(QualityType quality) const;
    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnGraphicsQualityChanged(QualityType quality);

    Ref<SkinnedMeshRenderer> m_skinRenderer;
    const Mesh* m_veryLowMesh = nullptr;
    const Mesh* m_lowMesh = nullptr;
    const Mesh* m_mediumMesh = nullptr;
    const Mesh* m_normalMesh = nullptr;
};

} // namespace game
