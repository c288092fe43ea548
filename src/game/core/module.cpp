#include "game/core/module.h"

namespace game {

void RegisterCore(Registry&) {}

} // namespace game
