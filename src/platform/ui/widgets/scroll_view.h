#pragma once

#include "platform/ui/pointer/pointer_listener.h"
#include "platform/ui/ui_component.h"

namespace platform {

/// Moves its content within the content's parent, the viewport, by dragging with inertia and by the wheel. Disabled, it
/// stands still and reports nothing, but can still be positioned.
class ScrollView final : public UiComponent, public IPressListener, public IDragListener, public IWheelListener {
public:
    /// With the normalised position, once in each frame in which that changed.
    Event<Vector2> OnValueChangedEvent;

    void Describe(Fields& fields) override;

    RectTransform& Content() const { return *m_content; }
    RectTransform& Viewport() const { return RectTransform::Of(*m_content->Object().Parent()); }

    /// 0 is the left end and 1 the right.
    float HorizontalPosition() const { return NormalizedPosition().x; }
    void SetHorizontalPosition(float position) { SetPosition(Axis::Horizontal, position); }
    /// 1 is the top and 0 the bottom.
    float VerticalPosition() const { return NormalizedPosition().y; }
    void SetVerticalPosition(float position) { SetPosition(Axis::Vertical, position); }
    Vector2 NormalizedPosition() const;
    void StopMovement() { m_velocity = 0; }

    void OnPointerDown(const PointerData&) override { StopMovement(); }
    void OnBeginDrag(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData& pointer) override;
    void OnWheel(Vector2 notches) override;

private:
    /// Where the content is along the scrolling axis: `travelled` runs from 0, at the left or top, to `range`.
    struct Extent {
        float travelled = 0;
        float range = 0;

        float Overshoot() const { return travelled - Clamp(travelled, 0, range); }
    };

    void OnDisable() override;
    void LateStep() override;
    Extent Measure() const;
    void MoveBy(float distance);
    void SetPosition(Axis axis, float position);
    /// How far the content has to travel to stay under a pointer that moves to that place from the viewport's origin.
    float PullAt(Vector2 screenPoint) const;
    void Coast(float deltaTime);
    void PlaceThumb(Extent extent);

    Ref<RectTransform> m_content;
    Axis m_axis = Axis::Vertical;
    /// Optional; moves within its parent, and is hidden while all content fits.
    Ref<RectTransform> m_thumb;

    std::optional<int> m_dragPointer;
    float m_dragOrigin = 0;
    float m_velocity = 0;
    float m_lastTravelled = 0;
    float m_lastRange = -1;
};

} // namespace platform
