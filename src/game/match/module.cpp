#include "game/match/module.h"

namespace game {

void RegisterMatch(Registry&) {}

} // namespace game
