#pragma once

namespace tools {

constexpr int k_arenaColliders = 3000;
/// The arena is a square of this side around the origin, and no higher than this.
constexpr float k_arenaSize = 240;
constexpr float k_arenaHeight = 12;

/// Fills the world with hilly ground, props, listening pickups and a boundary.
void BuildArena();

} // namespace tools
