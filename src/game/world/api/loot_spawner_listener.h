#pragma once

#include "game/core/prelude.h"

namespace game {

class ItemPickup;
class LootSpawner;

/// Knows the level's timed item pads by id, and which pad each of their pickups came from, so that a pad turns busy
/// when its pickup appears and waits again when it goes.
class LootSpawnerListener {
public:
    std::unordered_map<int, Ref<LootSpawner>> spawnersById;
    std::unordered_map<Life, Ref<LootSpawner>> spawnersByPickup;

    LootSpawnerListener() {
        spawnersById.reserve(10);
        spawnersByPickup.reserve(10);
    }

    void RegisterSpawner(LootSpawner& spawner);
    void UnregisterSpawner(LootSpawner& spawner);
    /// A pickup that a known pad made.
    void RegisterItemPickup(int spawnerId, ItemPickup& pickup);
    /// Its pad waits for the next.
    void UnregisterItemPickup(ItemPickup& pickup);

    void Clear() {
        spawnersById.clear();
        spawnersByPickup.clear();
    }
};

} // namespace game
