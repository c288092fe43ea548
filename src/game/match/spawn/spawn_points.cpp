/*
 * Hands out start points from a list for each team, outside the deathmatch. Creation settles the
 * seed offset and any swaps before publishing the object, so later lookups are plain index
 * arithmetic. In the deathmatch the object switches itself off and is not published.
 */
#include "game/match/spawn/spawn_points.h"

#include "game/core/extensions/extension_math.h"
#include "game/match/shortcuts.h"
#include "game/match/spawn/side_flip.h"
#include "game/multiplayer/api/networking_room.h"

namespace game {

void SpawnPoints::Describe(Fields& fields) {
    fields.Optional("spawnPoints", m_spawnPoints);
    fields.Optional("yellowTeamSpawnPoints", m_yellowTeamSpawnPoints);
    fields.Optional("redTeamSpawnPoints", m_redTeamSpawnPoints);
    fields.Optional("blueTeamSpawnPoints", m_blueTeamSpawnPoints);
    fields.Optional("magentaTeamSpawnPoints", m_magentaTeamSpawnPoints);
    fields.Optional("cyanTeamSpawnPoints", m_cyanTeamSpawnPoints);
}

void SpawnPoints::OnCreate() {
    IGameMode* mode = RunningMode();
    if (!mode)
        return;
    if (mode->IsGameModeIsDM())
        return Object().SetActive(false);

    const int roomSeed = NetworkingRoom::GetSeedForRandom(Net().CurrentRoom());
    // In a mode of rounds the room's seed shifts the starting index for the whole match; elsewhere
    // the first index depends on the caller alone.
    m_seedOffset = mode->IsGameModeIsRounds() ? roomSeed : 0;
    // Swapping the lists themselves lets later lookups by team stay unaware of the flip. Only
    // yellow and red take part.
    if (AreSidesFlipped(*mode))
        std::swap(m_yellowTeamSpawnPoints, m_redTeamSpawnPoints);
    if (mode->gameModeModificator == EGameModeModificator::_1V1 && roomSeed % 2 == 1 && m_spawnPoints.size() > 1)
        std::swap(m_spawnPoints[0], m_spawnPoints[1]);
    Gameplay().spawnPointsMap = this;
}

Transform* SpawnPoints::GetSpawnPoint(Team team, int inTeamId, int seed) const {
    const Points& points = PointsOf(team);
    if (points.empty()) {
        LogError("SpawnPoints:GetRandomFarFreePointFromArrayOfIndex(arg0:points[]) arg0 is null or empty");
        return nullptr;
    }
    // The sum wraps round the list: with 4 points, team id 3, seed 2 and offset 0 give point 1.
    // Team-mates beyond the number of points therefore share one.
    return points[ExtensionNumbers::Repeat(inTeamId + seed + m_seedOffset, 0, static_cast<int>(points.size()))];
}

const SpawnPoints::Points& SpawnPoints::PointsOf(Team team) const {
    switch (team) {
    case Team::YellowTeam: return m_yellowTeamSpawnPoints;
    case Team::RedTeam: return m_redTeamSpawnPoints;
    case Team::BlueTeam: return m_blueTeamSpawnPoints;
    case Team::MagentaTeam: return m_magentaTeamSpawnPoints;
    case Team::CyanTeam: return m_cyanTeamSpawnPoints;
    // Teams without a list of their own use the common points.
    default: return m_spawnPoints;
    }
}

} // namespace game
