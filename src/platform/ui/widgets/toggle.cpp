/*
 * Holds a state and mirrors it in objects, a colour and a knob. SetOn slides the knob and raises
 * the event, while SetOnSilently, which enabling also uses, puts the knob in place at once.
 */
#include "platform/ui/widgets/toggle.h"

#include "platform/scene/coroutines/waits.h"

namespace platform {
namespace {

constexpr float k_knobCrossingsPerSecond = 9;

} // namespace

void Toggle::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Optional("isOn", m_isOn);
    fields.Optional("shownWhenOn", m_shownWhenOn);
    fields.Optional("shownWhenOff", m_shownWhenOff);
    fields.Optional("target", m_target);
    fields.Optional("onColor", m_onColor);
    fields.Optional("offColor", m_offColor);
    fields.Optional("knob", m_knob);
}

void Toggle::SetOn(bool on) {
    // The state is stored before the event, so listeners already read the new one.
    if (std::exchange(m_isOn, on) == on)
        return;
    ShowState();
    // While inactive, the knob stays put until OnEnable places it.
    if (m_knob && IsActiveAndEnabled()) {
        // The new slide starts from wherever the knob is, so a quick second click turns it back
        // midway.
        m_slide.Stop();
        m_slide = Start(SlideKnob());
    }
    OnValueChangedEvent(on);
}

void Toggle::SetOnSilently(bool on) {
    m_isOn = on;
    ShowState();
    PlaceKnob(on ? 1 : 0);
}

void Toggle::OnPointerClick(const PointerData&) {
    if (TakesInput())
        SetOn(!m_isOn);
}

void Toggle::OnEnable() {
    SetOnSilently(m_isOn);
}

void Toggle::ShowState() {
    if (m_shownWhenOn)
        m_shownWhenOn->SetActive(m_isOn);
    if (m_shownWhenOff)
        m_shownWhenOff->SetActive(!m_isOn);
    if (m_target)
        m_target->SetColor(m_isOn ? m_onColor : m_offColor);
}

void Toggle::PlaceKnob(float share) {
    if (m_knob)
        m_knob->SetAnchors({share, m_knob->AnchorMin().y}, {share, m_knob->AnchorMax().y});
}

Sequence Toggle::SlideKnob() {
    // The exact comparison relies on MoveTowards ending on the target itself.
    while (m_knob->AnchorMin().x != float(m_isOn)) {
        PlaceKnob(MoveTowards(m_knob->AnchorMin().x, float(m_isOn), k_knobCrossingsPerSecond * Time::UnscaledDelta()));
        co_await NextFrame();
    }
}

} // namespace platform
