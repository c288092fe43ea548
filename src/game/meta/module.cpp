#include "game/meta/module.h"

namespace game {

void RegisterMeta(Registry&) {}

} // namespace game
