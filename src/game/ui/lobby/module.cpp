#include "game/ui/lobby/module.h"

#include "game/ui/lobby/main_menu/main_menu_screen.h"
#include "game/ui/lobby/podium/lobby_character_preview.h"

namespace game {

void RegisterUILobby(Registry& registry) {
    registry.AddComponents<MainMenuScreen, LobbyCharacterPreview>();
}

} // namespace game
