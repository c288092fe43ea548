#pragma once

namespace game {

/// Fills a level with loot boxes before its characters appear.
class ILootBoxSpawner {
public:
    virtual ~ILootBoxSpawner() = default;

    virtual void SetOverridePlayersCount(int count) = 0;
    /// For a spawner that has several sets of points.
    virtual void SetSpawnPointsSet(int) {}
    /// On the master, for everybody.
    virtual void SpawnRandomLootBoxes() = 0;
    virtual bool SpawnIsPendingByMasterClient() const = 0;
    virtual bool LotBoxesSpawned() const = 0;
};

} // namespace game
