#pragma once

#include "tools/bake/shapes/surface.h"

namespace bake {

/// A height field around the origin, shaped and then painted by its `areas` in order.
Surface MakeTerrain(const Value& size, const Value& item);

} // namespace bake
