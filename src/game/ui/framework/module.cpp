#include "game/ui/framework/module.h"

namespace game {

void RegisterUIFramework(Registry&) {}

} // namespace game
