#include "game/world/module.h"

namespace game {

void RegisterWorld(Registry&) {}

} // namespace game
