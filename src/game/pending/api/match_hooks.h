#pragma once

#include "game/core/prelude.h"

// Stand in for what the characters' weapons and the bots' hearing will answer.

namespace game {

class ICharacterHandler;
class IWeaponManager;
enum class Team : std::uint8_t;

enum class HeardSourcePriorityCategory : std::uint8_t { Danger, Warning };
ENUM_NAMES(HeardSourcePriorityCategory, Danger, Warning);

/// A sound as bots are told of it.
struct HeardSource {
    Vector3 position;
    float volume = 1;
    float minDistance = 1;
    float maxDistance = 5;
    int ownerId = -1;
    HeardSourcePriorityCategory priority = HeardSourcePriorityCategory::Danger;
    Team team{};
};

inline void RegisterHeardSource(const HeardSource&) {}

inline IWeaponManager* WeaponManagerOf(ICharacterHandler&) {
    return nullptr;
}

/// Each weapon, kit and gadget that the match's characters carry, once.
inline std::vector<const GameObject*> ItemVisualsOfTheMatch() {
    return {};
}

} // namespace game
