#pragma once

#include "game/core/prelude.h"

namespace game {

class LootSpawner;

/// Knows the level's timed item pads by id, and which pad each of their pickups came from.
class LootSpawnerListener {
public:
    std::unordered_map<int, Ref<LootSpawner>> spawnersById;
    std::unordered_map<Life, Ref<LootSpawner>> spawnersByPickup;

    void Clear() {
        spawnersById.clear();
        spawnersByPickup.clear();
    }
};

} // namespace game
