#include "game/multiplayer/module.h"

namespace game {

void RegisterMultiplayer(Registry&) {}

} // namespace game
