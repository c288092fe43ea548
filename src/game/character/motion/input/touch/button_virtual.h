#pragma once

#include "game/core/values/observable_value.h"
#include "platform/ui/pointer/pointer_listener.h"

namespace game {

/// An on-screen button whose state is read in the frame step. `IsPressedDown` lasts from the press to the end of that
/// frame, and `IsPressedUp` from a release to the end of its frame, so a reader in the frame step sees each just once.
class ButtonVirtual : public Component, public IPressListener {
public:
    ObservableValue<bool> IsHold;
    ObservableValue<bool> IsPressed;
    ObservableValue<bool> IsPressedVisual;
    ObservableValue<bool> IsPressedDown;
    ObservableValue<bool> IsPressedUp;
    /// On every press.
    Event<> OnClickEvent;

    void OnPointerDown(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    void ResetInput();

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnEnable() override { ResetAll(); }
    void OnDisable() override { ResetAll(); }
    void FrameStep() override;
    void LateStep() override;

private:
    void ResetAll();

    bool m_supportHoldDetection = false;
    float m_durationOfHoldAction = 0;
    float m_timerOfHold = 0;
    bool m_requiredDisablePressedUp = false;
    bool m_requiredDisablePressedDown = false;
};

} // namespace game
