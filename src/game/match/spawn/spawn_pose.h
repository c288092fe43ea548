/*
 * Copies a place's position and rotation, so later movement does not alter them.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

struct SpawnPose {
    Vector3 position;
    Quaternion rotation;

    static SpawnPose Of(const Transform& place) { return {place.Position(), place.Rotation()}; }
};

} // namespace game
