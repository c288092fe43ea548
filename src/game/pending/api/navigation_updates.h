#pragma once

// Stands in for the bots' navigation-mesh updater, which rebuilds the walkable surface when the level changes shape.

namespace game {

inline void RequestNavigationSurfaceRebuild() {}

} // namespace game
