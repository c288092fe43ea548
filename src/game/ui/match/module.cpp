#include "game/ui/match/module.h"

namespace game {

void RegisterUIMatch(Registry&) {}

} // namespace game
