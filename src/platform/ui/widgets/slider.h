#pragma once

#include "platform/ui/widgets/control.h"

namespace platform {

/// A horizontal slider. It moves the right anchor of its fill and both anchors of its handle across their parents.
class Slider final : public Control, public IDragListener {
public:
    Slider() : Control(0) {}

    Event<float> OnValueChangedEvent;

    void Describe(Fields& fields) override;

    float Value() const { return m_value; }
    /// Kept within the range; the event is raised only by a real change.
    void SetValue(float value);
    void SetValueSilently(float value);
    float NormalizedValue() const { return InverseLerp(m_min, m_max, m_value); }

    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    void SetRange(float min, float max);
    bool HasWholeNumbers() const { return m_wholeNumbers; }

    void OnPointerDown(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;

private:
    void OnEnable() override { SetValueSilently(m_value); }

    float m_value = 0;
    float m_min = 0;
    float m_max = 1;
    bool m_wholeNumbers = false;
    Ref<RectTransform> m_fill;
    Ref<RectTransform> m_handle;
};

} // namespace platform
