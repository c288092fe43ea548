#include "game/profile/module.h"

namespace game {

void RegisterProfile(Registry&) {}

} // namespace game
