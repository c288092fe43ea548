#pragma once

#include "platform/scene/game_object.h"

namespace tools {

/// Gives a character a skeleton with thirteen kinematic triggers on its bones.
void AddFigure(platform::GameObject& character);

} // namespace tools
