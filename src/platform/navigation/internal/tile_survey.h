#pragma once

#include <cstdint>
#include <map>

#include "platform/navigation/internal/tile_builder.h"

namespace platform {

/// Remembers a fingerprint of what each tile was built from, to tell which tiles a change has touched.
class TileSurvey {
public:
    TileSurvey(const NavSettings& settings, const Bounds& area) : m_settings(settings), m_area(area) {}

    /// The tiles whose shapes differ from those of the last call, emptied ones included.
    std::vector<TileSource> FindChanges(std::span<const Shape* const> shapes);

private:
    template <typename Visit>
    void ForEachTile(const Shape& shape, Visit visit) const;

    NavSettings m_settings;
    Bounds m_area;
    std::map<TileCoord, std::uint64_t> m_fingerprints;
};

} // namespace platform
