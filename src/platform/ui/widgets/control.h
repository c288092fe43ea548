#pragma once

#include "platform/ui/pointer/pointer_listener.h"
#include "platform/ui/ui_component.h"

namespace platform {

/// What all operable widgets share: being lockable, and answering hover and press. The answer is only drawn, over the
/// whole subtree; it changes no colour or scale that a tween or a clip may own.
class Control : public UiComponent, public IPressListener, public IHoverListener {
public:
    void Describe(Fields& fields) override;

    /// The control's own flag; a locked control is drawn grey.
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    /// False also when it is hidden or disabled, or a canvas group locks it.
    bool TakesInput() const;
    bool IsPressed() const { return m_pressCount > 0; }
    bool IsHovered() const { return m_hovered; }

    void OnPointerDown(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    void OnHover(bool hovered) override { m_hovered = hovered; }
    void Restyle(PaintState& state) override;

protected:
    /// `zoom` is the default of how much it grows under the mouse; pressed, it shrinks by as much.
    explicit Control(float zoom) : m_zoom(zoom) {}

    void OnDisable() override;

private:
    bool m_interactable = true;
    float m_zoom;
    bool m_greyWhenLocked = true;

    bool m_hovered = false;
    int m_pressCount = 0;
    /// Eases between -1 for pressed and 1 for hovered.
    float m_emphasis = 0;
};

class Button : public Control, public IClickListener {
public:
    Button() : Control(0.04f) {}

    Event<> OnClickEvent;

    /// Raises the event, even on a hidden or locked button.
    void Click() { OnClickEvent(); }
    void OnPointerClick(const PointerData& pointer) override;
};

} // namespace platform
