/*
 * Fits root canvases to the screen and applies the settings of scalers, groups and masks. A root
 * canvas asks the scaler beside it for a factor, takes that as its local scale and sizes its
 * rectangle to match; changing the scaler's match fits it again. Groups act on their whole
 * subtree, through the paint state and by a walk up the parents.
 */
#include "platform/ui/canvas.h"

#include "platform/ui/paint/paint_state.h"
#include "platform/ui/ui_system.h"

namespace platform {

// An order of 0 differs from none: it makes a nested canvas stand alone.
void Canvas::Describe(Fields& fields) {
    fields.Optional("order", m_order);
    fields.Optional("modelLayers", m_modelLayers);
}

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = FindEnabled<CanvasScaler>(Root().Object());
    return scaler ? scaler->ScaleFor(Service<UiSystem>().ScreenSize()) : 1;
}

// The search starts at the parent, as the canvas would otherwise find itself.
const Canvas& Canvas::Root() const {
    const GameObject* parent = Object().Parent();
    const Canvas* outer = parent ? parent->FindInAncestors<Canvas>() : nullptr;
    return outer ? outer->Root() : *this;
}

void Canvas::FitToScreen() {
    RectTransform& rectangle = Rectangle();
    // A canvas under another rectangle is laid out by that one.
    if (Object().Parent() && Object().Parent()->FindInAncestors<RectTransform>())
        return;
    const Vector2 screen = Service<UiSystem>().ScreenSize();
    const float scale = ScaleFactor();
    Object().SetLocalScale(Vector3::One() * scale);
    rectangle.SetAnchors({}, {});
    rectangle.SetAnchoredPosition(Scale(screen, rectangle.Pivot()));
    // Undoes the scale: a 1170 by 540 screen at 0.5 gives 2340 by 1080 units, which cover it
    // exactly.
    rectangle.SetSizeDelta(screen / scale);
}

void Canvas::OnEnable() {
    Service<UiSystem>().Add(*this);
    FitToScreen();
}

void Canvas::OnDisable() {
    Service<UiSystem>().Remove(*this);
}

void CanvasScaler::Describe(Fields& fields) {
    fields.Optional("reference", m_reference);
    fields.Optional("match", m_match);
}

void CanvasScaler::SetMatch(std::optional<float> match) {
    if (std::exchange(m_match, match) == match)
        return;
    if (Canvas* canvas = Object().Find<Canvas>())
        canvas->FitToScreen();
}

// On a 4680 by 1080 screen the default reference gives 2 by width and 1 by height. Unset takes 1,
// so all of the reference fits; a match of 0.5 gives their geometric mean, about 1.41.
float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    const float byWidth = screenSize.x / m_reference.x;
    const float byHeight = screenSize.y / m_reference.y;
    if (!m_match)
        return std::min(byWidth, byHeight);
    return std::pow(byWidth, 1 - *m_match) * std::pow(byHeight, *m_match);
}

// One locked group anywhere above is enough, and a group further in cannot lift it. Disabled
// groups do not count.
bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    const CanvasGroup* group = FindEnabled<CanvasGroup>(object);
    if (group && !group->m_interactable)
        return false;
    return !object.Parent() || AllowsInteraction(*object.Parent());
}

void CanvasGroup::Describe(Fields& fields) {
    fields.Optional("alpha", m_alpha);
    fields.Optional("interactable", m_interactable);
    fields.Optional("blocksPointer", m_blocksPointer);
}

void CanvasGroup::Restyle(PaintState& state) {
    // Multiplied, not set: a tint that arrives at 0.5 leaves a group of 0.5 at 0.25.
    state.tint.a *= m_alpha;
}

void Mask::Describe(Fields& fields) {
    fields.Optional("radius", m_cornerRadius);
}

} // namespace platform
