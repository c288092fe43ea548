/*
 * Turns the place of one finger into a direction and sets the handle to match. The first press
 * claims the stick, drags by that finger steer it, and its lifting or the disabling of the
 * component centres it again.
 */
#include "platform/ui/widgets/joystick.h"

namespace platform {
namespace {

constexpr float k_rimDeflection = 0.99f;

} // namespace

void Joystick::Describe(Fields& fields) {
    fields.Optional("base", m_base);
    fields.Required("handle", m_handle);
    fields.Optional("deadZone", m_deadZone);
    fields.Optional("handleRange", m_handleRange);
}

bool Joystick::HandleIsOutsideJoystick() const {
    return m_direction.Length() > k_rimDeflection;
}

void Joystick::OnPointerDown(const PointerData& pointer) {
    // A later finger does not replace the first; OnDrag then ignores it, as its id differs.
    if (!m_pointer)
        m_pointer = pointer.id;
    OnDrag(pointer);
}

void Joystick::OnDrag(const PointerData& pointer) {
    if (m_pointer != pointer.id)
        return;
    const RectTransform& base = m_base ? *m_base : Rectangle();
    const float radius = base.Width() / 2;
    const Vector2 deflection = (base.ScreenToLocal(pointer.position) - base.LocalRect().Center()) / radius;
    // With a radius of 100 and the default dead zone, a finger 150 to the right gives 1.5, cut to
    // 1; one 5 to the right gives 0.05, which counts as zero.
    m_direction = deflection.Length() > m_deadZone ? ClampLength(deflection, 1) : Vector2();
    m_handle->SetAnchoredPosition(m_direction * radius * m_handleRange);
}

void Joystick::OnPointerUp(const PointerData& pointer) {
    if (m_pointer == pointer.id)
        LetGo();
}

void Joystick::LetGo() {
    m_pointer.reset();
    m_direction = {};
    if (m_handle)
        m_handle->SetAnchoredPosition({});
}

} // namespace platform
