#include "game/data/module.h"

namespace game {

void RegisterData(Registry&) {}

} // namespace game
