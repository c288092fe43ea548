/*
 * Settles whether the two teams trade sides: no when the mode's settings do not ask for it or
 * there is no room, else by the room's seed.
 */
#include "game/match/spawn/side_flip.h"

#include "game/core/extensions/extension_array.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/networking_room.h"

namespace game {

bool AreSidesFlipped(IGameMode& mode) {
    const IGameModeTeam* teams = mode.TryGetGameModeTeamSettings();
    if (!teams || !teams->flipRandomTeams || !Net().InRoom())
        return false;
    std::vector sides{0, 1};
    // Two sides shuffled by the shared seed give either 0, 1 or 1, 0, and only the second counts
    // as flipped.
    ExtensionArray::Shuffle(sides, NetworkingRoom::GetSeedForRandom(Net().CurrentRoom()));
    return sides.front() != 0;
}

} // namespace game
