#include "game/ui/lobby/module.h"

#include "game/ui/lobby/main_menu/main_menu_screen.h"
#include "game/ui/lobby/settings/gamepad_settings_screen.h"
#include "game/ui/lobby/settings/settings_screen.h"

namespace game {

void RegisterUILobby(Registry& registry) {
    registry.AddComponents<MainMenuScreen>();
    registry.AddComponents<BindingDisplay, GamepadSettingsScreen, SettingsButton, SettingsScreen>();
}

} // namespace game
