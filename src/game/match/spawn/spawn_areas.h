#pragma once

#include "game/match/spawn/spawn_area.h"
#include "game/multiplayer/api/team.h"
#include "platform/rooms/remote_call.h"

namespace game {

/// Where characters start and come back in a deathmatch. Each spawn is announced, so that the next avoids its cell.
class SpawnAreas final : public NetworkComponent {
public:
    /// `countOfRequestors` is how many spawns in a row must not share a cell.
    Transform& GetSpawnPoint(Team team, int seedOffset, int countOfRequestors);

    static uint32_t RequestSeed(uint8_t roomSeed, int seedOffset);

    void Describe(Fields& fields) override { fields.Required("spawnAreas", m_spawnAreas); }

private:
    void OnCreate() override;
    SpawnArea& Area(bool first) const { return *m_spawnAreas[first ? 0 : 1]; }

    void OnUseAreaCellRPC(bool firstArea, uint8_t cellIdx) { Area(firstArea).MarkCellAsLastUsed(cellIdx); }
    RemoteCall<&SpawnAreas::OnUseAreaCellRPC> m_useCell{this, "OnUseAreaCellRPC", From::Anyone};

    /// The red team's, and everybody else's.
    std::array<Ref<SpawnArea>, 2> m_spawnAreas;
};

} // namespace game
