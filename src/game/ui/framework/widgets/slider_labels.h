#pragma once

#include "game/core/prelude.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/slider.h"

namespace game {

/// The handle of a slider whose steps have names. It pops at each step.
class EnumSliderHandle final : public Component {
public:
    Slider& GetSlider() const { return *m_slider; }
    void SetInitialValue(int value, bool withoutNotify);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnValueChanged(float value);
    void ShowName(int step);

    Ref<Slider> m_slider;
    Ref<Label> m_titleValue;
    /// A localisation key for each step.
    std::vector<std::string> m_valueNames;
    float m_durationAnim = 0.5f;
};

/// Writes the value of its object's slider, times a range, as a whole number.
class SliderValueDrawer final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override { Object().Require<Slider>().OnValueChangedEvent.RemoveAll(this); }
    void Show(float value);

    Ref<Label> m_txtValue;
    float m_rangeValue = 100;
};

} // namespace game
