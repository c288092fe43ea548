#pragma once

#include "game/core/prelude.h"

namespace platform {
class MeshCollider;
} // namespace platform

namespace game {

/// On the closed mesh that bounds where a level may be built on: it registers the mesh for the placement test.
class AreaBuildingCollider final : public Component {
private:
    void OnCreate() override;
    void OnDestroy() override;

    Ref<MeshCollider> m_collider;
};

} // namespace game
