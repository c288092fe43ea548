#pragma once

#include "game/core/prelude.h"
#include "platform/ui/pointer/pointer_listener.h"

namespace game {

/// The look of one state of a toggle: it grows in and shrinks away.
class UIToggleStateView final : public Component {
public:
    void Show(bool enable);
    void ShowInstantly(bool enable);

    void Describe(Fields& fields) override { fields.Optional("speedAnim", m_speedAnim); }

private:
    Sequence Animate(bool enable);

    float m_speedAnim = 30;
    SequenceHandle m_currentAnimRoutine;
};

/// An on/off switch with a view for each state. A click flips it, unless a canvas group above locks it.
class UIToggle final : public Component, public IClickListener {
public:
    Event<bool> OnValueChangedEvent;

    bool IsOn() const { return m_isOn; }
    /// Plays the views and raises the event even for the value that it has.
    void SetIsOn(bool isOn);
    void SetValueWithoutTransitionsAndNotify(bool isOn);

    void Describe(Fields& fields) override;

private:
    void OnPointerClick(const PointerData&) override;

    Ref<UIToggleStateView> m_onStateView;
    Ref<UIToggleStateView> m_offStateView;
    bool m_isOn = false;
};

} // namespace game
