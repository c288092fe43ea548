/*
 * Keeps a text in step with a slider. EnumSliderHandle uses the slider's value as an index into a
 * list of names, while SliderValueDrawer multiplies it by a range and prints the result. Both
 * update from OnValueChangedEvent and also write the first text themselves, without waiting for a
 * change.
 */
#include "game/ui/framework/widgets/slider_labels.h"

#include "game/app/api/localization.h"
#include "game/ui/framework/widgets/pop.h"

namespace game {

void EnumSliderHandle::Describe(Fields& fields) {
    fields.Required("slider", m_slider);
    fields.Required("titleValue", m_titleValue);
    fields.Required("valueNames", m_valueNames);
    fields.Optional("durationAnim", m_durationAnim);
}

// Listens to the slider only if each of its values is a valid index. Four names allow a maximum of
// 3; a maximum of 4 is logged, and the handle then ignores slider changes.
void EnumSliderHandle::OnCreate() {
    if (!m_slider->HasWholeNumbers())
        LogError("EnumSliderHandle: while number is disabled");
    else if (m_slider->MinValue() < 0)
        LogError("EnumSliderHandle: the minimum slider value must be equal to or greater than zero");
    else if (m_slider->MaxValue() >= float(m_valueNames.size()))
        LogError("EnumSliderHandle: the slider has more steps than there are names");
    else
        m_slider->OnValueChangedEvent.Add(this, &EnumSliderHandle::OnValueChanged);
}

void EnumSliderHandle::OnDisable() {
    // A pop cut short by hiding would leave the handle at a scale between 0 and 1, or beyond.
    SettleScale(Object(), 1);
}

void EnumSliderHandle::SetInitialValue(int value, bool withoutNotify) {
    // Written here because a silent set is not meant to reach OnValueChanged. The value must be a
    // valid index, or at() throws.
    ShowName(value);
    if (withoutNotify)
        m_slider->SetValueSilently(float(value));
    else
        m_slider->SetValue(float(value));
}

void EnumSliderHandle::OnValueChanged(float value) {
    ShowName(TruncateToInt(value));
    PopIn(Object(), m_durationAnim);
}

void EnumSliderHandle::ShowName(int step) {
    m_titleValue->SetText(Translate(m_valueNames.at(step)));
}

void SliderValueDrawer::Describe(Fields& fields) {
    fields.Optional("txtValue", m_txtValue);
    fields.Optional("rangeValue", m_rangeValue);
}

void SliderValueDrawer::OnEnable() {
    Slider& slider = Object().Require<Slider>();
    // Added on enable and removed in OnDisable, so showing the object again does not subscribe it
    // twice.
    slider.OnValueChangedEvent.Add(this, &SliderValueDrawer::Show);
    Show(slider.Value());
}

void SliderValueDrawer::Show(float value) {
    // The fraction is dropped, not rounded: 0.756 with a range of 100 shows 75.
    if (m_txtValue)
        m_txtValue->SetText(std::to_string(TruncateToInt(m_rangeValue * value)));
}

} // namespace game
