#include "game/backend/module.h"

namespace game {

void RegisterBackend(Registry&) {}

} // namespace game
