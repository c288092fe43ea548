#include "game/ui/collection/module.h"

namespace game {

void RegisterUICollection(Registry&) {}

} // namespace game
