/*
 * Ties a slider or toggle to one user setting, in one direction for the player's changes and in
 * the other for display.
 */
#include "game/ui/lobby/settings/setting_controls.h"

#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "game/ui/framework/api/ui_toggle.h"
#include "platform/ui/widgets/slider.h"

namespace game {

namespace {

Settings& UserSettings() {
    return Game::CoreHandle().Session().Settings;
}

} // namespace

void WriteOnChange(Slider* slider, ObservableValue<float> Settings::* setting) {
    // The lambda keeps only the pointer to member and looks the settings up at each change, so it
    // holds no reference to a session's Settings object.
    if (slider)
        slider->OnValueChangedEvent.Add(slider, [setting](float value) { (UserSettings().*setting).Set(value); });
}

void WriteOnChange(UIToggle* toggle, ObservableValue<bool> Settings::* setting) {
    if (toggle)
        toggle->OnValueChangedEvent.Add(toggle, [setting](bool on) { (UserSettings().*setting).Set(on); });
}

void ShowStored(Slider* slider, const ObservableValue<float>& setting) {
    if (slider)
        slider->SetValue(setting.Value());
}

void ShowStored(UIToggle* toggle, const ObservableValue<bool>& setting) {
    if (toggle)
        toggle->SetValueWithoutTransitionsAndNotify(setting.Value());
}

} // namespace game
