#pragma once

#include "game/app/api/settings.h"

namespace platform {
class Slider;
} // namespace platform

namespace game {

class UIToggle;

// The settings screens' controls each stand for one user setting: they show it when the screen opens and write it at
// once when the player changes them. A control that the layout leaves out is skipped.

void WriteOnChange(Slider* slider, ObservableValue<float> Settings::* setting);
void WriteOnChange(UIToggle* toggle, ObservableValue<bool> Settings::* setting);
void ShowStored(Slider* slider, const ObservableValue<float>& setting);
void ShowStored(UIToggle* toggle, const ObservableValue<bool>& setting);

} // namespace game
