/*
 * Samples points in a box around the object, snaps them to the level's building grid and places
 * one marker in each allowed cell it finds. The object takes the grid's position every frame, and
 * drawing uses that position as the middle of the box's floor. A draw first removes the markers of
 * the one before.
 */
#include "game/world/building/world_grid_debug.h"

#include "game/world/api/build_system_config.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

/// Closer than a cell, so that no cell in the box is missed.
constexpr float k_sampleStep = 3.5f;

} // namespace

void WorldGridDebug::Describe(Fields& fields) {
    fields.Required("buildSystemConfig", m_config);
    fields.Required("buildSystemLevelConfig", m_levelConfig);
    fields.Optional("allowedArea", m_allowedArea);
    fields.Required("blueMarker", m_blueMarker);
    fields.Required("redMarker", m_redMarker);
    fields.Optional("checkBoxSize", m_checkBoxSize);
}

void WorldGridDebug::OnCreate() {
    // Children already present are adopted as markers, so that the next draw or hide removes them
    // too.
    for (GameObject* child : Object().Children())
        m_markers.emplace_back(child);
}

void WorldGridDebug::FrameStep() {
    Object().SetPosition(m_levelConfig->GridWorldPosition());
}

void WorldGridDebug::HideDebugCells() {
    for (const Ref<GameObject>& marker : m_markers)
        if (marker)
            marker->Destroy();
    m_markers.clear();
}

void WorldGridDebug::DrawDebugCells() {
    HideDebugCells();
    const Vector3 cell = m_config->SizeCell();
    const Vector3 half = m_checkBoxSize / 2;
    const Vector3 centre = Object().Position();
    std::vector<Vector3> marked;
    // With the default box of 4, 2, 4, x and z take the offsets -2 and 1.5 and y only -1, so four
    // points are tried.
    for (float x = -half.x; x <= half.x; x += k_sampleStep)
        for (float y = -half.y; y <= half.y; y += k_sampleStep)
            for (float z = -half.z; z <= half.z; z += k_sampleStep) {
                CellIndex index;
                bool outside = false;
                // Adding half the height makes the box stand on the object instead of reaching
                // below it.
                const Vector3 sample = centre + Vector3{x, y + half.y, z};
                const Vector3 snapped =
                    m_levelConfig->GetNearestWorldPositionInGrid(sample, cell, m_allowedArea.Get(), index, outside) +
                    Vector3::Up() * (cell.y / 2);
                // Neighbouring samples can snap to one cell, which must get a single marker.
                if (outside || std::ranges::find(marked, snapped) != marked.end())
                    continue;
                marked.push_back(snapped);
                const Template& marker = m_markers.size() % 2 == 0 ? *m_blueMarker : *m_redMarker;
                GameObject& placed = Instantiate(marker, {.parent = &Object(), .position = snapped});
                m_markers.emplace_back(&placed);
            }
}

} // namespace game
