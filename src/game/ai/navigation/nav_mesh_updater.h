#pragma once

#include "game/ai/api/nav_mesh_updater.h"
#include "game/core/prelude.h"

namespace platform {
class NavMeshSurface;
class Player;
} // namespace platform

namespace game {

class ISceneLoader;

/// Rebuilds the level's walkable surface while the match runs, when pieces are built or things break, at most once a
/// second. Only the master client rebuilds: it is the one that runs the bots.
class NavMeshUpdater final : public Component, public INavMeshUpdater {
public:
    static constexpr double k_updateCooldown = 1;

    void RequestUpdate() override;
    Event<>& SurfaceChangedEvent() override { return m_surfaceChanged; }

    bool IsUpdating() const { return m_isUpdating; }
    bool IsUpdateRequired() const { return m_updateRequired; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void LateStep() override;

    void OnMasterClientSwitched(Player& master);
    bool IsUnloading() const;

    Ref<NavMeshSurface> m_navMeshSurface;
    Event<> m_surfaceChanged;
    bool m_updateRequired = false;
    bool m_isUpdating = false;
    double m_nextUpdateTime = 0;
    Ref<ISceneLoader> m_sceneLoader;
    bool m_isRegistered = false;
};

} // namespace game
