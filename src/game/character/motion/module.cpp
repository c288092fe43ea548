#include "game/character/motion/module.h"

namespace game {

void RegisterCharacterMotion(Registry&) {}

} // namespace game
