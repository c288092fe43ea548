#pragma once

#include "game/core/prelude.h"
#include "platform/rooms/remote_call.h"

namespace platform {
class Renderer;
} // namespace platform

namespace game {

class CountdownTimerNetwork;
struct ItemConfig;

/// A pad that puts out one supply at a time: a while after the preparing countdown ends, and again a while after its
/// item was taken. While it waits it shows which item comes next and how long until then. Only the master makes the
/// items, and only the master sends the word that the pad waits again.
class LootSpawner final : public NetworkComponent {
public:
    int Id() const { return View().Id(); }
    bool IsBusy() const { return m_isBusy; }
    bool IsLaunched() const { return m_isLaunched; }
    /// Null before it has started.
    const ItemConfig* NextItem() const;

    /// Its item lies on it: the ring and the previews go.
    void SetAsBusy();
    /// On the master: its item is gone, and everybody starts the next wait.
    void SetAsWaiting();

    /// The item that a seed picks: the same on every client of a room.
    static int SeededIndex(uint32_t seed, int roomSeed, int count);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void FrameStep() override;

    void Launch();
    void StartCounting();
    void SpawnNextItem();
    void ShowPreview(const ItemConfig* item);
    void SetProgress(float progress);
    void SpawnerLootSetAsWaitingRPC();

    RemoteCall<&LootSpawner::SpawnerLootSetAsWaitingRPC> m_setAsWaiting{this, "SpawnerLootSetAsWaitingRPC",
                                                                        From::Master};

    Ref<Renderer> m_cooldownIndicator;
    Ref<GameObject> m_goSpawnerAmmo;
    Ref<GameObject> m_goSpawnerArmor;
    Ref<GameObject> m_goSpawnerMed;
    Ref<GameObject> m_goSpawnerAmmoGlow;
    Ref<GameObject> m_goSpawnerArmorGlow;
    Ref<GameObject> m_goSpawnerMedGlow;
    std::vector<const ItemConfig*> m_itemsInSpawner;
    int m_firstLootSpawnerDelay = 30;
    int m_lootSpawnerDelay = 30;
    Color m_ammoCooldownColor;
    Color m_armorCooldownColor;
    Color m_medCooldownColor;

    Ref<CountdownTimerNetwork> m_preparingTimer;
    int32_t m_nextSpawnTime = 0;
    int32_t m_waitStartTime = 0;
    int m_nextItemIndex = -1;
    bool m_isBusy = false;
    bool m_isLaunched = false;
    bool m_isRegistered = false;
};

} // namespace game
