#pragma once

#include "platform/ui/graphics/graphic.h"
#include "platform/ui/widgets/control.h"

namespace platform {

/// On or off, flipped by a click. It shows that through any of: objects for either state, a graphic's colour, and a
/// knob that slides across its parent.
class Toggle final : public Control, public IClickListener {
public:
    Toggle() : Control(0) {}

    Event<bool> OnValueChangedEvent;

    void Describe(Fields& fields) override;

    bool IsOn() const { return m_isOn; }
    void SetOn(bool on);
    void SetOnSilently(bool on);

    /// May be null.
    Graphic* Target() const { return m_target; }
    Color SelectedColor() const { return m_onColor; }

    void OnPointerClick(const PointerData& pointer) override;

private:
    void OnEnable() override;
    void ShowState();
    void PlaceKnob(float share);
    Sequence SlideKnob();

    bool m_isOn = false;
    Ref<GameObject> m_shownWhenOn;
    Ref<GameObject> m_shownWhenOff;
    Ref<Graphic> m_target;
    Color m_onColor;
    Color m_offColor;
    Ref<RectTransform> m_knob;
    SequenceHandle m_slide;
};

} // namespace platform
