#pragma once

namespace game {

class IGameMode;

/// Whether the two teams of this match start on each other's sides. All clients of the room get the same answer.
bool AreSidesFlipped(IGameMode& mode);

} // namespace game
