#include "game/ui/lobby/module.h"

namespace game {

void RegisterUILobby(Registry&) {}

} // namespace game
