#pragma once

#include "game/core/prelude.h"

// Stand in for what the characters' weapons will answer.

namespace game {

/// Each weapon, kit and gadget that the match's characters carry, once.
inline std::vector<const GameObject*> ItemVisualsOfTheMatch() {
    return {};
}

} // namespace game
