#pragma once

namespace game {

/// Registers every class of the game with the current world.
void RegisterGame();

/// Loads the launcher scene, which does the rest. The engine and the online services must be set up.
void LaunchGame();

} // namespace game
