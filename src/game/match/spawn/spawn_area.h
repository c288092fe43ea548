#pragma once

#include "game/core/containers/circular_buffer_list.h"
#include "game/core/prelude.h"

namespace game {

/// One place of a spawn area, with standing room above its object.
class SpawnAreaCell final : public Component {
public:
    SpawnAreaCell(float size, LayerMask charactersLayer) : m_size(size), m_charactersLayer(charactersLayer) {}

    /// Looks afresh each time: a character that dies or vanishes in the cell never reports leaving it.
    bool IsFree() const;

private:
    float m_size;
    LayerMask m_charactersLayer;
};

/// A team's ground in a deathmatch: a level grid of cells around this object, all facing its way.
class SpawnArea final : public Component {
public:
    struct Choice {
        Transform& place;
        /// Empty when every cell was taken, and the place is the area's own.
        std::optional<uint8_t> cellIdx;
    };

    /// The first free cell from the one that `seed` picks, passing over those of the last `countOfRequestors` spawns.
    Choice GetRandSpawnPoint(uint32_t seed, int countOfRequestors) const;
    /// Ignores an index that names no cell.
    void MarkCellAsLastUsed(uint8_t cellIdx);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    int m_rows = 4;
    int m_cols = 4;
    float m_spacing = 0.5f;
    float m_cellSize = 1.5f;
    LayerMask m_charactersLayer;

    std::vector<Ref<SpawnAreaCell>> m_cells;
    /// As long as there are cells.
    CircularBufferList<uint8_t> m_historyUsedCell;
};

} // namespace game
