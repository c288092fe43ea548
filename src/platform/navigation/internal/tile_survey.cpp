/*
 * Finds the navigation tiles to rebuild by comparing fingerprints of the shapes that reach them
 * with those of the call before. FindChanges first sums the fingerprints per tile, then gathers
 * shapes for just the tiles whose sum differs. Both passes use ForEachTile, so they agree on which
 * tiles a shape touches.
 */
#include "platform/navigation/internal/tile_survey.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace platform {
namespace {

/// Of a record that holds nothing but floats.
template <typename Plain>
std::uint64_t Fingerprint(const Plain& plain) {
    return std::hash<std::string_view>{}({reinterpret_cast<const char*>(&plain), sizeof plain});
}

std::uint64_t Fingerprint(const PlacedMesh& mesh) {
    return Fingerprint(mesh.frame) ^ Fingerprint(BoundsOf(mesh)) * 3;
}

} // namespace

// The border makes a shape count for neighbours too: with a width of 10 and a border of 1, a shape
// from 9.5 to 9.8 touches tiles 0 and 1.
template <typename Visit>
void TileSurvey::ForEachTile(const Shape& shape, Visit visit) const {
    const Bounds bounds = BoundsOf(shape);
    const Vector3 border{TileBorder(m_settings), 0, TileBorder(m_settings)};
    const Vector3 low = Max(bounds.Min() - border, m_area.Min());
    const Vector3 high = Min(bounds.Max() + border, m_area.Max());
    const auto tileAt = [width = TileWidth(m_settings)](float at) { return FloorToInt(at / width); };
    for (int x = tileAt(low.x); x <= tileAt(high.x); ++x) {
        for (int z = tileAt(low.z); z <= tileAt(high.z); ++z)
            visit(TileCoord{x, z});
    }
}

std::vector<TileSource> TileSurvey::FindChanges(std::span<const Shape* const> shapes) {
    const std::map<TileCoord, std::uint64_t> before = m_fingerprints;
    // Set to zero, not erased, so that a tile that lost its shapes is still compared and reported,
    // without shapes.
    for (auto& [coord, fingerprint] : m_fingerprints)
        fingerprint = 0;
    for (const Shape* shape : shapes) {
        // A sum, so that the order of the shapes does not matter.
        const std::uint64_t fingerprint = std::visit([](const auto& actual) { return Fingerprint(actual); }, *shape);
        ForEachTile(*shape, [&](TileCoord coord) { m_fingerprints[coord] += fingerprint; });
    }

    std::vector<TileSource> changes;
    for (const auto& [coord, fingerprint] : m_fingerprints) {
        if (const auto old = before.find(coord); old == before.end() || old->second != fingerprint)
            changes.push_back({coord, {}});
    }
    for (const Shape* shape : shapes) {
        ForEachTile(*shape, [&](TileCoord coord) {
            // The changes were added in the map's order, so they are sorted by coordinates, as
            // this search needs.
            const auto change = std::ranges::lower_bound(changes, coord, {}, &TileSource::coord);
            if (change != changes.end() && change->coord == coord)
                change->shapes.push_back(*shape);
        });
    }
    return changes;
}

} // namespace platform
