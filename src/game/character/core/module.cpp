#include "game/character/core/module.h"

namespace game {

void RegisterCharacterCore(Registry&) {}

} // namespace game
