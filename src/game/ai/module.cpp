#include "game/ai/module.h"

namespace game {

void RegisterAI(Registry&) {}

} // namespace game
