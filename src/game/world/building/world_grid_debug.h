#pragma once

#include "game/core/prelude.h"

namespace platform {
class MeshCollider;
} // namespace platform

namespace game {

struct BuildSystemConfig;
struct BuildSystemLevelConfig;

/// An editing aid that marks the grid's cells inside the building area around it, blue and red by turns.
class WorldGridDebug final : public Component {
public:
    void DrawDebugCells();
    void HideDebugCells();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void FrameStep() override;

    const BuildSystemConfig* m_config = nullptr;
    const BuildSystemLevelConfig* m_levelConfig = nullptr;
    Ref<MeshCollider> m_allowedArea;
    const Template* m_blueMarker = nullptr;
    const Template* m_redMarker = nullptr;
    Vector3 m_checkBoxSize{4, 2, 4};

    std::vector<Ref<GameObject>> m_markers;
};

} // namespace game
