/*
 * Lays out a grid of cells once, on creation, and then picks places from it. A pick starts at the
 * cell given by the seed and moves on past recently used or occupied ones. Picking leaves the
 * history unchanged: the caller must mark the cell as a separate step, or later picks will not
 * avoid it.
 */
#include "game/match/spawn/spawn_area.h"

#include "platform/physics/physics.h"

namespace game {
namespace {

/// A cell's index travels as a signed byte.
constexpr int k_maxCells = 128;
constexpr float k_cellHeight = 2;

} // namespace

bool SpawnAreaCell::IsFree() const {
    const Vector3 halfSize = Vector3{m_size, k_cellHeight, m_size} / 2;
    // The box is centred half its height up, so it stands on the cell and reaches 2 units above
    // it. One result slot is enough, since only emptiness matters.
    const Vector3 center = Object().Position() + Vector3::Up() * halfSize.y;
    Collider* found[1];
    return Service<Physics>().OverlapBox(center, halfSize, Object().Rotation(), found, {m_charactersLayer}).empty();
}

void SpawnArea::Describe(Fields& fields) {
    fields.Optional("rows", m_rows);
    fields.Optional("cols", m_cols);
    fields.Check(m_rows > 0 && m_cols > 0 && m_rows * m_cols <= k_maxCells, "an area has from 1 to 128 cells");
    fields.Optional("spacing", m_spacing);
    fields.Optional("cellSize", m_cellSize);
    fields.Required("charactersLayer", m_charactersLayer);
}

void SpawnArea::OnCreate() {
    // Centres the grid on this object. With 4 columns, cell size 1.5 and spacing 0.5, the offsets
    // are -3, -1, 1 and 3.
    const auto offset = [this](int index, int count) {
        return (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * (m_cellSize + m_spacing);
    };
    for (int row = 0; row < m_rows; ++row) {
        for (int col = 0; col < m_cols; ++col) {
            GameObject& cell = GameObject::Create("Cell", &Object());
            cell.SetLocalPosition({offset(col, m_cols), 0, offset(row, m_rows)});
            m_cells.emplace_back(&cell.Add<SpawnAreaCell>(m_cellSize, m_charactersLayer));
        }
    }
    m_historyUsedCell = CircularBufferList<uint8_t>(static_cast<int>(m_cells.size()));
}

SpawnArea::Choice SpawnArea::GetRandSpawnPoint(uint32_t seed, int countOfRequestors) const {
    const auto count = static_cast<uint32_t>(m_cells.size());
    for (uint32_t step = 0; step < count; ++step) {
        // Wraps round, so each cell is tried at most once: with 16 cells, seed 18 starts at 2 and
        // ends at 1.
        const auto cellIdx = static_cast<uint8_t>((seed + step) % count);
        if (!m_historyUsedCell.ExistsInLast(countOfRequestors, cellIdx) && m_cells[cellIdx]->IsFree())
            return {m_cells[cellIdx]->Object(), cellIdx};
    }
    // With no index here, the caller has no cell to mark.
    return {Object(), std::nullopt};
}

void SpawnArea::MarkCellAsLastUsed(uint8_t cellIdx) {
    if (cellIdx >= m_cells.size())
        return;
    m_historyUsedCell.Enqueue(cellIdx);
}

} // namespace game
