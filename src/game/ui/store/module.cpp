#include "game/ui/store/module.h"

namespace game {

void RegisterUIStore(Registry&) {}

} // namespace game
