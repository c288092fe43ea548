#pragma once

#include <bit>

#include "game/core/prelude.h"

namespace game {

namespace ExtensionNumbers {

/// Wraps a number into the `length` numbers from `start` on. A length of 0 throws.
int Repeat(int num, int start, int length);

} // namespace ExtensionNumbers

namespace ExtensionMathf {

/// To the nearest grid line; half-way goes up.
float GridSnap(float location, float grid);
Vector2 GridSnap(Vector2 location, Vector2 grid);
Vector3 GridSnap(Vector3 location, Vector3 grid);

} // namespace ExtensionMathf

namespace ExtensionQuaternion {

/// The rotation that turns `from` into `to`.
constexpr Quaternion Diff(Quaternion to, Quaternion from) {
    return to * from.Inverse();
}

constexpr Quaternion Add(Quaternion start, Quaternion diff) {
    return diff * start;
}

} // namespace ExtensionQuaternion

namespace ExtensionLayerMask {

/// The lowest layer of a mask; -1 for an empty one.
constexpr int GetLayerFromMask(LayerMask mask) {
    return mask.bits == 0 ? -1 : std::countr_zero(mask.bits);
}

} // namespace ExtensionLayerMask

namespace PositionRandom {

/// At the origin's height.
Vector3 GetRandomRingPoint(Vector3 origin, float minRadius, float maxRadius);

} // namespace PositionRandom

} // namespace game
