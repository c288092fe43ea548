/*
 * Flips a toggle on a click and shows its state through two views that are given opposite values,
 * one for on and one for off. `SetIsOn` animates them and raises the event, even when the value is
 * the same as before.
 */
#include "game/ui/framework/api/ui_toggle.h"

#include "game/ui/framework/widgets/pop.h"
#include "platform/ui/canvas.h"

namespace game {

void UIToggleStateView::Show(bool enable) {
    // A view about to hide is switched on too, since its shrinking has to be seen; `Animate`
    // switches it off at the end. Under an inactive parent the final state is set without
    // animation.
    Object().SetActive(true);
    m_currentAnimRoutine.Stop();
    if (Object().IsActiveInHierarchy())
        m_currentAnimRoutine = Start(Animate(enable));
    else
        ShowInstantly(enable);
}

void UIToggleStateView::ShowInstantly(bool enable) {
    m_currentAnimRoutine.Stop();
    // A stopped animation can leave the scale part-way.
    Object().SetLocalScale(Vector3::One());
    Object().SetActive(enable);
}

Sequence UIToggleStateView::Animate(bool enable) {
    co_await ApproachScale(&Object(), enable ? 0 : 1, enable ? 1 : 0, m_speedAnim);
    Object().SetActive(enable);
}

void UIToggle::Describe(Fields& fields) {
    fields.Optional("onStateView", m_onStateView);
    fields.Optional("offStateView", m_offStateView);
}

void UIToggle::SetIsOn(bool isOn) {
    m_isOn = isOn;
    m_onStateView->Show(isOn);
    m_offStateView->Show(!isOn);
    OnValueChangedEvent(isOn);
}

void UIToggle::OnPointerClick(const PointerData&) {
    if (CanvasGroup::AllowsInteraction(Object()))
        SetIsOn(!m_isOn);
}

void UIToggle::SetValueWithoutTransitionsAndNotify(bool isOn) {
    m_isOn = isOn;
    if (m_onStateView)
        m_onStateView->ShowInstantly(isOn);
    if (m_offStateView)
        m_offStateView->ShowInstantly(!isOn);
}

} // namespace game
