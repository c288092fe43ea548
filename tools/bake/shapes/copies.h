#pragma once

#include "tools/bake/shapes/surface.h"

namespace bake {

/// One appearance of an item.
struct Copy {
    /// The item, with its own luck and with `i` (from 0), `n` (how many) and `t` (from 0 to 1) as variables.
    Value item;
    /// Applied after the item's own `at`, `rot` and `scale`.
    Matrix4 offset;
};

/// The ground under a point of the item's space, if there is any.
using GroundProbe = std::function<std::optional<SurfaceHit>(Vector3)>;

/// The copies that `repeat`, `ring`, `grid`, `each` or `scatter` ask for; without those, the item alone.
std::vector<Copy> CopiesOf(const Value& item, const GroundProbe& ground);

} // namespace bake
