/*
 * Fixes the platform at compile time, so a list matches only if it names LinuxPlayer, and an empty
 * list matches nothing.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };
ENUM_NAMES(RuntimePlatform, Android, IPhonePlayer, LinuxPlayer);

constexpr RuntimePlatform k_currentPlatform = RuntimePlatform::LinuxPlayer;

namespace PlatformMatcher {

inline bool IsCurrentPlatformMatch(std::span<const RuntimePlatform> platforms) {
    return std::ranges::count(platforms, k_currentPlatform) > 0;
}

} // namespace PlatformMatcher

} // namespace game
