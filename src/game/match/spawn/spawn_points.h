#pragma once

#include "game/multiplayer/api/team.h"

namespace game {

/// Where characters start a match or a round, in every mode but the deathmatch.
class SpawnPoints final : public Component {
public:
    /// Team-mates get different points while there are enough, and each step of `seed` moves all of them one point on.
    /// Null, with an error in the log, when the team has no points.
    Transform* GetSpawnPoint(Team team, int inTeamId, int seed) const;

    void Describe(Fields& fields) override;

private:
    using Points = std::vector<Ref<Transform>>;

    void OnCreate() override;
    const Points& PointsOf(Team team) const;

    Points m_spawnPoints;
    Points m_yellowTeamSpawnPoints;
    Points m_redTeamSpawnPoints;
    Points m_blueTeamSpawnPoints;
    Points m_magentaTeamSpawnPoints;
    Points m_cyanTeamSpawnPoints;
    /// The room's seed in a mode of rounds, else 0.
    int m_seedOffset = 0;
};

} // namespace game
