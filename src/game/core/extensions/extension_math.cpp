/*
 * Wraps integers into a range, snaps coordinates to a grid and picks random points around an
 * origin. The vector forms of GridSnap apply the scalar one to each axis with that axis's own
 * step.
 */
#include "game/core/extensions/extension_math.h"

namespace game {

int ExtensionNumbers::Repeat(int num, int start, int length) {
    if (length == 0)
        throw std::domain_error("ExtensionNumbers:Repeat: length cannot be zero.");
    // In 64 bits the difference of two ints cannot overflow.
    const std::int64_t offset = std::int64_t{num} - start;
    // The remainder takes the sign of the dividend, so a negative one is lifted by length: -1 with
    // start 0 and length 5 gives -1, then 4.
    return static_cast<int>(start + (offset % length + length) % length);
}

float ExtensionMathf::GridSnap(float location, float grid) {
    return std::floor((location + grid * 0.5f) / grid) * grid;
}

Vector2 ExtensionMathf::GridSnap(Vector2 location, Vector2 grid) {
    return {GridSnap(location.x, grid.x), GridSnap(location.y, grid.y)};
}

Vector3 ExtensionMathf::GridSnap(Vector3 location, Vector3 grid) {
    return {GridSnap(location.x, grid.x), GridSnap(location.y, grid.y), GridSnap(location.z, grid.z)};
}

Vector3 PositionRandom::GetRandomRingPoint(Vector3 origin, float minRadius, float maxRadius) {
    const Vector2 direction = InsideUnitCircle(Rng()).Normalized();
    return origin + Vector3{direction.x, 0, direction.y} * Rng().Range(minRadius, maxRadius);
}

} // namespace game
