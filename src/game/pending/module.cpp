#include "game/pending/module.h"

namespace game {

void RegisterPending(Registry&) {}

} // namespace game
