/*
 * Keeps a number within a range and shows it through the anchors of the fill and the handle.
 * Presses and drags become values that go through SetValue, which adds the change event to
 * SetValueSilently.
 */
#include "platform/ui/widgets/slider.h"

namespace platform {

void Slider::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Optional("value", m_value);
    fields.Optional("min", m_min);
    fields.Optional("max", m_max);
    fields.Optional("wholeNumbers", m_wholeNumbers);
    fields.Optional("fill", m_fill);
    fields.Optional("handle", m_handle);
}

void Slider::SetValue(float value) {
    const float before = m_value;
    SetValueSilently(value);
    // Compared after rounding and clamping, so a drag within one whole step or beyond an end
    // raises nothing.
    if (m_value != before)
        OnValueChangedEvent(float(m_value));
}

void Slider::SetValueSilently(float value) {
    m_value = std::isnan(value) ? m_min : Clamp(m_wholeNumbers ? Round(value) : value, m_min, m_max);
    const float share = NormalizedValue();
    if (m_fill)
        m_fill->SetAnchors(m_fill->AnchorMin(), {share, m_fill->AnchorMax().y});
    if (m_handle)
        m_handle->SetAnchors({share, m_handle->AnchorMin().y}, {share, m_handle->AnchorMax().y});
}

void Slider::SetRange(float min, float max) {
    m_min = min;
    m_max = max;
    // Also moves the anchors when the value stays: 10 in 0 to 10 sits at the end, but in 0 to 20
    // at the middle.
    SetValue(m_value);
}

void Slider::OnPointerDown(const PointerData& pointer) {
    Control::OnPointerDown(pointer);
    OnDrag(pointer);
}

void Slider::OnDrag(const PointerData& pointer) {
    if (!TakesInput())
        return;
    // The handle's anchors are shares of its parent, so the pointer is measured against that same
    // rectangle.
    const RectTransform& track = m_handle ? RectTransform::Of(*m_handle->Object().Parent()) : Rectangle();
    const Rect rect = track.LocalRect();
    SetValue(Lerp(m_min, m_max, InverseLerp(rect.x, rect.Max().x, track.ScreenToLocal(pointer.position).x)));
}

} // namespace platform
