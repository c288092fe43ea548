/*
 * Turns pointer events into values that are polled. The pointer handlers set the state and mark
 * the one-frame pulses, `FrameStep` times the hold, and `LateStep` clears the marked pulses.
 */
#include "game/character/motion/input/touch/button_virtual.h"

#include "game/character/motion/api/character_input_manager.h"

namespace game {

void ButtonVirtual::Describe(Fields& fields) {
    fields.Optional("supportHoldDetection", m_supportHoldDetection);
}

void ButtonVirtual::OnCreate() {
    // Read once, so a later change of the config does not reach a button that already exists.
    m_durationOfHoldAction = InputConfig().DurationOfHoldAction;
}

void ButtonVirtual::ResetAll() {
    IsHold.Set(false);
    m_timerOfHold = 0;
    ResetInput();
}

void ButtonVirtual::ResetInput() {
    IsPressed.Set(false);
    IsPressedVisual.Set(false);
    IsPressedDown.Set(false);
    IsPressedUp.Set(true);
    m_requiredDisablePressedUp = m_requiredDisablePressedDown = false;
}

void ButtonVirtual::OnPointerDown(const PointerData&) {
    IsPressed.Set(true);
    IsPressedVisual.Set(true);
    IsPressedUp.Set(false);
    IsPressedDown.Set(true);
    OnClickEvent();
    // Checked after the click event, because a listener may have deactivated the button by then.
    if (Object().IsActiveInHierarchy())
        m_requiredDisablePressedDown = true;
}

void ButtonVirtual::OnPointerUp(const PointerData&) {
    ResetInput();
    // Has to follow `ResetInput`, which clears this flag.
    m_requiredDisablePressedUp = true;
}

/// The hold counts real time, so that a slowed game does not slow the buttons.
void ButtonVirtual::FrameStep() {
    if (!IsPressed.Value() || !m_supportHoldDetection) {
        IsHold.Set(false);
        m_timerOfHold = 0;
        return;
    }
    // Clamped so that the equality test below is exact.
    if (m_timerOfHold < m_durationOfHoldAction)
        m_timerOfHold = std::min(m_timerOfHold + Time::UnscaledDelta(), m_durationOfHoldAction);
    if (m_timerOfHold == m_durationOfHoldAction)
        IsHold.Set(true);
}

void ButtonVirtual::LateStep() {
    if (m_requiredDisablePressedUp)
        IsPressedUp.Set(false);
    if (m_requiredDisablePressedDown)
        IsPressedDown.Set(false);
}

} // namespace game
