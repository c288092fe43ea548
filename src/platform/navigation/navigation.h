#pragma once

#include <optional>

#include "platform/base/event.h"
#include "platform/navigation/nav_path.h"
#include "platform/navigation/nav_settings.h"
#include "platform/scene/component.h"
#include "platform/scene/layers.h"

namespace platform {

class TiledMesh;
struct TileSource;

/// The ground that bots can walk on, worked out from the solid colliders of a level. It is built when it starts, or at
/// the first query if that comes sooner.
class NavMeshSurface final : public Component {
public:
    /// Raised in the frame in which a rebuild's tiles take the place of the old ones.
    Event<> OnRebuiltEvent;

    NavMeshSurface();
    ~NavMeshSurface() override;

    void Describe(Fields& fields) override;

    /// Builds the tiles whose colliders have changed, on another thread, while the old ones stay in use. It ends a
    /// number of frames later that depends only on the number of those tiles. A request during a rebuild is served
    /// after it.
    void Rebuild();
    bool IsRebuilding() const;
    std::size_t LastRebuiltTileCount() const { return m_lastTileCount; }

private:
    friend class Navigation;
    struct State;

    void OnEnable() override;
    void OnStart() override;
    void FrameStep() override;
    void OnDisable() override;

    TiledMesh& BuiltMesh();
    std::vector<TileSource> FindChangedTiles();

    NavSettings m_settings;
    LayerMask m_layers = LayerMask::All();
    bool m_childrenOnly = false;
    /// Of the area that is covered, around the object, along x and z.
    Vector2 m_size{1000, 1000};

    std::unique_ptr<State> m_state;
    int m_framesLeft = 0;
    bool m_rebuildAgain = false;
    std::size_t m_lastTileCount = 0;
};

/// Searches over all enabled surfaces: `Service<Navigation>()`. None allocates.
class Navigation {
public:
    /// How far from the mesh the ends of a path may lie: enough for a character in mid-jump.
    static constexpr float k_pathEndRadius = 2.5f;

    std::optional<Vector3> NearestPoint(Vector3 position, float radius) const;
    /// Returns whether there is a path at all, be it complete or partial. No path leads from one surface to another.
    bool FindPath(Vector3 from, Vector3 to, NavPath& path) const;
    /// Whether `FindPath` would find a complete path, asked of the mesh's connected regions where they can tell.
    bool IsReachable(Vector3 from, Vector3 to) const;

private:
    friend class NavMeshSurface;
    struct Place;

    std::optional<Place> Locate(Vector3 position, float radius) const;

    std::vector<NavMeshSurface*> m_surfaces;
};

} // namespace platform
