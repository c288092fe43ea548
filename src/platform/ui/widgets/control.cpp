/*
 * Turns hover and press into one eased number, which brightens and scales the subtree while it is
 * drawn. Pointer events merely record state; `Restyle` advances the easing.
 */
#include "platform/ui/widgets/control.h"

#include "platform/ui/canvas.h"
#include "platform/ui/paint/paint_state.h"

namespace platform {
namespace {

// From rest to full hover takes 1/16 of a second, from hover to pressed twice that.
constexpr float k_emphasisPerSecond = 16;
constexpr float k_brightening = 0.14f;
constexpr Color k_lockedTint{0.62f, 0.65f, 0.75f, 1};
/// In UI units: a wide row should not jump by more than a small button does.
constexpr float k_mostGrowth = 14;

} // namespace

void Control::Describe(Fields& fields) {
    fields.Optional("interactable", m_interactable);
    fields.Optional("zoom", m_zoom);
    fields.Optional("greyWhenLocked", m_greyWhenLocked);
}

bool Control::TakesInput() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Object());
}

void Control::OnPointerDown(const PointerData&) {
    ++m_pressCount;
}

void Control::OnPointerUp(const PointerData&) {
    // Disabling resets the count, so a release may arrive with nothing left to subtract.
    m_pressCount = std::max(m_pressCount - 1, 0);
}

void Control::OnDisable() {
    m_hovered = false;
    m_pressCount = 0;
    m_emphasis = 0;
}

void Control::Restyle(PaintState& state) {
    if (!m_interactable && m_greyWhenLocked) {
        state.grayscale = true;
        state.tint = state.tint * k_lockedTint;
    }

    const bool engaged = (IsPressed() || m_hovered) && TakesInput();
    const float goal = !engaged ? 0 : IsPressed() ? -1 : 1;
    m_emphasis = MoveTowards(m_emphasis, goal, k_emphasisPerSecond * Time::UnscaledDelta());
    if (m_emphasis == 0)
        return;

    const float brightness = 1 + m_emphasis * k_brightening;
    state.tint = state.tint * Color{brightness, brightness, brightness, 1};
    const Rect rect = Rectangle().LocalRect();
    // With a zoom of 0.04, a width of 100 grows by 4 units, but a width of 700 by 14 instead of
    // 28.
    const float scale = 1 + m_emphasis * std::min(m_zoom, k_mostGrowth / rect.width);
    // Keeps the centre in place: for a centre at 50 and a scale of 1.04, the shift is -2, and 50 *
    // 1.04 - 2 = 50.
    const Vector2 shift = rect.Center() * (1 - scale);
    state.toScreen = state.toScreen * Matrix4::FromPose({shift.x, shift.y}, {}, Vector3::One() * scale);
}

void Button::OnPointerClick(const PointerData&) {
    if (TakesInput())
        Click();
}

} // namespace platform
