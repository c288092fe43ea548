#include "game/character/combat/module.h"

namespace game {

void RegisterCharacterCombat(Registry&) {}

} // namespace game
