#pragma once

#include "platform/ui/pointer/pointer_listener.h"
#include "platform/ui/ui_component.h"

namespace platform {

/// An on-screen stick with a fixed base. The first finger on it steers until it lifts.
class Joystick final : public UiComponent, public IPressListener, public IDragListener {
public:
    void Describe(Fields& fields) override;

    /// No longer than 1, and zero within the dead zone.
    Vector2 Direction() const { return m_direction; }
    float Horizontal() const { return m_direction.x; }
    float Vertical() const { return m_direction.y; }
    /// Whether the handle is pushed to the rim.
    bool HandleIsOutsideJoystick() const;

    void OnPointerDown(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;

private:
    void OnDisable() override { LetGo(); }
    void LetGo();

    /// The circle that the handle moves in; the joystick's own rectangle when unset.
    Ref<RectTransform> m_base;
    Ref<RectTransform> m_handle;
    float m_deadZone = 0.1f;
    /// How far the handle goes, as a share of the base's radius.
    float m_handleRange = 1;

    std::optional<int> m_pointer;
    Vector2 m_direction;
};

} // namespace platform
