/*
 * Keeps the view registered with the UI's painter while it is enabled, and supplies its
 * world-to-view matrix.
 */
#include "platform/ui/graphics/model_view.h"

#include "platform/ui/ui_system.h"

namespace platform {

void ModelView::Describe(Fields& fields) {
    fields.Optional("unitsPerMetre", m_unitsPerMetre);
}

Matrix4 ModelView::WorldToView() const {
    // The inverse applies first, so the scale acts on the object's local metres.
    return Matrix4::FromPose({}, {}, Vector3::One() * m_unitsPerMetre) * Object().LocalToWorld().Inverse();
}

void ModelView::OnEnable() {
    Service<UiSystem>().Painter().Add(*this);
}

void ModelView::OnDisable() {
    Service<UiSystem>().Painter().Remove(*this);
}

} // namespace platform
