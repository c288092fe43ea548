#include "game/ui/hud/module.h"

namespace game {

void RegisterUIHud(Registry&) {}

} // namespace game
