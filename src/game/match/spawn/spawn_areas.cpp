/*
 * Picks deathmatch spawn places by team and announces the cell taken, so that the areas' histories
 * follow the spawns. The areas change places on creation if the sides are flipped, before this
 * object is published for others to use.
 */
#include "game/match/spawn/spawn_areas.h"

#include "game/match/shortcuts.h"
#include "game/match/spawn/side_flip.h"
#include "game/multiplayer/api/networking_room.h"

namespace game {

void SpawnAreas::OnCreate() {
    IGameMode* mode = RunningMode();
    if (!mode)
        return;
    if (!mode->IsGameModeIsDM())
        return Object().SetActive(false);
    if (AreSidesFlipped(*mode))
        std::swap(m_spawnAreas[0], m_spawnAreas[1]);
    Gameplay().spawnAreas = this;
}

// Spreads neighbouring offsets far apart. Room seed 0 and offset 0 start from 1, which becomes
// 8193, then 270369, and 270368 is returned.
uint32_t SpawnAreas::RequestSeed(uint8_t roomSeed, int seedOffset) {
    // One round of xorshift, which must not start from 0.
    uint32_t state = roomSeed + static_cast<uint32_t>(seedOffset) + 1;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state - 1;
}

Transform& SpawnAreas::GetSpawnPoint(Team team, int seedOffset, int countOfRequestors) {
    const bool firstArea = team == Team::RedTeam;
    const uint32_t seed = RequestSeed(NetworkingRoom::GetSeedForRandom(Net().CurrentRoom()), seedOffset);
    const SpawnArea::Choice choice = Area(firstArea).GetRandSpawnPoint(seed, countOfRequestors);
    // The fallback place has no cell to announce.
    if (choice.cellIdx && !IsLeavingOrDisconnect())
        m_useCell.ToAll(firstArea, *choice.cellIdx);
    return choice.place;
}

} // namespace game
