#pragma once

#include "game/core/prelude.h"

namespace game {

enum class Team : std::uint8_t;

enum class HeardSourcePriorityCategory : std::uint8_t { Danger, Warning };
ENUM_NAMES(HeardSourcePriorityCategory, Danger, Warning);

/// A sound as bots are told of it.
struct HeardSource {
    Vector3 position;
    float volume = 1;
    float minDistance = 1;
    float maxDistance = 5;
    /// The character that made it; -1 for none.
    int ownerId = -1;
    HeardSourcePriorityCategory priority = HeardSourcePriorityCategory::Danger;
    Team team{};
};

/// Tells every bot's ear of a sound.
void RegisterHeardSource(const HeardSource& sound);

} // namespace game
