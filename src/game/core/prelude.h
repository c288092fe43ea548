#pragma once

// The engine's vocabulary, which all game code speaks.

#include "platform/scene/coroutines/task.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"

namespace game {

using namespace platform;

} // namespace game
