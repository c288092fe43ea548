#pragma once

#include <compare>
#include <span>

#include "platform/navigation/nav_settings.h"
#include "platform/physics/geometry/shape.h"

namespace platform {

struct TileCoord {
    int x = 0;
    int z = 0;

    auto operator<=>(const TileCoord&) const = default;
};

/// What a tile is built from. It refers to nothing in the scene, so another thread may work on it.
struct TileSource {
    TileCoord coord;
    std::vector<Shape> shapes;
};

/// A tile in Detour's format; without bytes where nothing is walkable.
struct TileData {
    TileCoord coord;
    std::vector<unsigned char> bytes;
};

/// The side of a tile: a whole number of cells.
float TileWidth(const NavSettings& settings);
/// How far beyond its sides a shape can still change a tile.
float TileBorder(const NavSettings& settings);

/// Builds on up to `threadCount` threads; the result does not depend on their number.
std::vector<TileData> BuildTiles(const NavSettings& settings, std::span<const TileSource> sources,
                                 unsigned threadCount);

} // namespace platform
