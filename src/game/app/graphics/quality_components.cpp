/*
 * Two components that follow the graphics settings while they are enabled: one sets the render
 * scale of a camera, the other picks the mesh of a skinned renderer. Each applies the current
 * value when enabled and then waits for the settings' events.
 */
#include "game/app/graphics/quality_components.h"

#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "platform/model/mesh.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {

// Null when there is no core handle or no session yet, or no longer, as may happen when objects
// are torn down.
Settings* FindSettings() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<Session>() ? &Game::CoreHandle().Session().Settings
                                                                      : nullptr;
}

} // namespace

void CameraResolutionScaler::OnEnable() {
    // Apply uses the settings without a check, so the component must not stay enabled without
    // them.
    if (!FindSettings())
        return SetEnabled(false);
    FindSettings()->OnGraphicsUpdate.Add(this, &CameraResolutionScaler::Apply);
    Apply();
}

void CameraResolutionScaler::OnDisable() {
    if (Settings* settings = FindSettings())
        settings->OnGraphicsUpdate.RemoveAll(this);
    // Back to full scale, or the camera would keep the last factor with nobody left to update it.
    Object().Require<Camera>().renderScale = 1;
}

void CameraResolutionScaler::Apply() {
    Object().Require<Camera>().renderScale = FindSettings()->CurrentResolutionScaleFactor();
}

void SkinnedMeshQuality::Describe(Fields& fields) {
    fields.Required("skinRenderer", m_skinRenderer);
    fields.Required("veryLowMesh", m_veryLowMesh);
    fields.Required("lowMesh", m_lowMesh);
    fields.Required("mediumMesh", m_mediumMesh);
    fields.Required("normalMesh", m_normalMesh);
}

const Mesh* SkinnedMeshQuality::GetMeshByQuality(QualityType quality) const {
    switch (quality) {
    case QualityType::VeryLow: return m_veryLowMesh;
    case QualityType::Low: return m_lowMesh;
    case QualityType::Medium: return m_mediumMesh;
    // High and Ultra share the normal mesh.
    default: return m_normalMesh;
    }
}

void SkinnedMeshQuality::OnEnable() {
    // Without settings the renderer keeps the mesh it has.
    if (const Settings* settings = FindSettings()) {
        WhileEnabled(settings->GraphicsQuality.OnChangedEvent, &SkinnedMeshQuality::OnGraphicsQualityChanged);
        OnGraphicsQualityChanged(settings->GraphicsQuality.Value());
    }
}

void SkinnedMeshQuality::OnGraphicsQualityChanged(QualityType quality) {
    m_skinRenderer->SetMesh(GetMeshByQuality(quality));
}

} // namespace game
