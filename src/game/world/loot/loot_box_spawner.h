#pragma once

#include "game/core/prelude.h"
#include "game/world/api/loot_box_spawner.h"
#include "platform/rooms/remote_call.h"

namespace game {

/// One of a level's alternative layouts of loot-box points.
struct LootBoxSpawnPointsSet {
    std::vector<Ref<Transform>> spawnPoints;

    void Describe(Fields& fields) { fields.Optional("spawnPoints", spawnPoints); }
};

/// A part of a level that holds at most a few of its boxes.
class LootBoxSpawnArea final : public Component {
public:
    int GetAmountSpawnPoints() const;
    int GetAvailableSpawnPointsCount() const { return std::min(GetAmountSpawnPoints(), m_maxSpawnCountInArea); }
    /// Its points in a shuffled order, as many as it may hold.
    std::vector<Transform*> GetAvailableSpawnPoints(int randomSeed) const;

    void Describe(Fields& fields) override;

private:
    std::vector<Ref<Transform>> m_spawnPoints;
    int m_maxSpawnCountInArea = 2;
};

/// What both kinds of spawner share: the master orders, every client handles the order once, and only the master makes
/// the boxes, on points that the room's seed shuffles alike for everybody.
class LootBoxSpawnerBase : public NetworkComponent, public ILootBoxSpawner {
public:
    void SetOverridePlayersCount(int count) override { m_overridePlayersCount = count < 2 ? 1 : count; }
    void SpawnRandomLootBoxes() override;
    bool SpawnIsPendingByMasterClient() const override { return m_spawnIsPending; }
    bool LotBoxesSpawned() const override { return m_spawned; }

    /// The box count for so many players, before it meets the points.
    int CountForPlayers() const;

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

    /// False when the order cannot be given; it may then mark the boxes as handled itself.
    virtual bool TrySendOrder() = 0;
    void CreateBox(const Transform& point) const;
    static int RoomSeed();

    bool m_spawned = false;
    bool m_spawnIsPending = false;

private:
    std::vector<Ref<Transform>> m_notAchievableSpawnPoints;
    bool m_useOverridePlayersCount = false;
    int m_overridePlayersCount = 0;
    float m_multiplierForCountLootBoxesFromCountPlayers = 1.5f;
    std::string m_lootBoxPrefabName = "LootBox";
};

/// Places boxes on one of several authored sets of points.
class LootBoxSpawner final : public LootBoxSpawnerBase {
public:
    void SetSpawnPointsSet(int setId) override { m_setId = std::max(0, setId); }
    /// A level without points has no boxes to wait for, on any client.
    bool LotBoxesSpawned() const override { return m_spawned || !GetSpawnPointsSet(); }
    /// The chosen one, or the last; null without any.
    const LootBoxSpawnPointsSet* GetSpawnPointsSet() const;

    void Describe(Fields& fields) override;

private:
    bool TrySendOrder() override;
    void SpawnRandomLootBoxesFromMasterClientRPC(int countLootBoxes);

    RemoteCall<&LootBoxSpawner::SpawnRandomLootBoxesFromMasterClientRPC> m_order{
        this, "SpawnRandomLootBoxesFromMasterClientRPC", From::Master};

    std::vector<LootBoxSpawnPointsSet> m_spawnPointsSets;
    int m_setId = 0;
    bool m_loggedMissingSets = false;
};

/// Draws a few points from each of several areas.
class LootBoxSpawnerAdvanced final : public LootBoxSpawnerBase {
public:
    void Describe(Fields& fields) override;

private:
    bool TrySendOrder() override;
    void SpawnRandomLootBoxesFromMasterClientRPC();
    std::vector<LootBoxSpawnArea*> UsableAreas() const;

    RemoteCall<&LootBoxSpawnerAdvanced::SpawnRandomLootBoxesFromMasterClientRPC> m_order{
        this, "SpawnRandomLootBoxesFromMasterClientRPC", From::Master};

    std::vector<Ref<LootBoxSpawnArea>> m_spawnAreas;
};

} // namespace game
