#include "game/ui/lobby/module.h"

#include "game/ui/lobby/main_menu/main_menu_screen.h"

namespace game {

void RegisterUILobby(Registry& registry) {
    registry.AddComponents<MainMenuScreen>();
}

} // namespace game
