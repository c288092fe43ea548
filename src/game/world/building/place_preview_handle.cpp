/*
 * Shows or hides the builder's preview and switches it between its blue and red looks. OnCreate
 * gathers the renderers once and the later calls go over that list, so a renderer added afterwards
 * is not affected. The two flags keep the last state asked for; nothing here tests whether the
 * piece may be placed.
 */
#include "game/world/building/place_preview_handle.h"

#include "game/world/building/place_detector_connection.h"
#include "platform/render/renderer.h"

namespace game {

void PlacePreviewHandle::Describe(Fields& fields) {
    fields.Required("rotationTransform", m_rotationTransform);
    fields.Required("placeDetectorConnection", m_placeDetectorConnection);
    fields.Required("meshRendererPlace", m_meshRendererPlace);
    fields.Required("blueMaterials", m_blueMaterials);
    fields.Required("redMaterials", m_redMaterials);
    fields.Optional("rotationMode", m_rotationMode);
    fields.Optional("offsetOriginPositionPoint", m_offsetOriginPositionPoint);
    fields.Optional("offsetPositionFromRotationAngles", m_offsetPositionFromRotationAngles);
    fields.Optional("offsetPositionForForNegativelyInclinedSurface", m_offsetPositionForForNegativelyInclinedSurface);
    fields.Required("placeType", m_placeType);
    fields.Optional("useOffsetPositionFromCameraAngle", m_useOffsetPositionFromCameraAngle);
    fields.Optional("usePointBuildingForDetectionCollisionOfForwardPlace",
                    m_usePointBuildingForDetectionCollisionOfForwardPlace);
}

void PlacePreviewHandle::OnCreate() {
    // The mesh may be several renderers; all of them take the tint.
    if (m_meshRendererPlace)
        CollectRenderers(m_meshRendererPlace->Object(), m_renderers);
}

Transform* PlacePreviewHandle::MeshTransform() const {
    return m_meshRendererPlace ? &m_meshRendererPlace->Object() : nullptr;
}

bool PlacePreviewHandle::IsVisibleForCamera() const {
    return m_meshRendererPlace && m_meshRendererPlace->IsVisible();
}

// The flag records the request, not whether a camera sees the preview; IsVisibleForCamera asks the
// mesh renderer for that.
void PlacePreviewHandle::EnableDrawing(bool enable) {
    m_isDrawn = enable;
    for (Renderer* renderer : m_renderers)
        renderer->SetEnabled(enable);
}

void PlacePreviewHandle::SetBlueMaterial() {
    m_isBlue = true;
    SetMaterial(m_blueMaterials);
}

void PlacePreviewHandle::SetRedMaterial() {
    m_isBlue = false;
    SetMaterial(m_redMaterials);
}

// Materials go to renderers by index and the last one serves the rest: three renderers with two
// materials take 0, 1 and 1. An empty list changes nothing, and returning early keeps size() - 1
// from wrapping round.
void PlacePreviewHandle::SetMaterial(const std::vector<const Material*>& materials) {
    if (materials.empty())
        return;
    for (std::size_t index = 0; index < m_renderers.size(); ++index)
        m_renderers[index]->SetMaterial(materials[std::min(index, materials.size() - 1)]);
}

} // namespace game
