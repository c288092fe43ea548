/*
 * Builds walkable tiles from the scenery colliders around an object and answers nearest-point,
 * path and reachability queries over the enabled surfaces. BuiltMesh makes a surface's state on
 * first use, and its caller waits for that build. Later changes go through Rebuild, which surveys
 * the colliders at once and leaves the tile building to a background task. FrameStep installs the
 * result, so queries in between see the old tiles. Queries begin with Locate, which picks the
 * surface nearest to the start, and stay on that surface's mesh.
 */
#include "platform/navigation/navigation.h"

#include <malloc.h>

#include <future>
#include <thread>

#include "platform/base/waits.h"
#include "platform/navigation/internal/tile_survey.h"
#include "platform/navigation/internal/tiled_mesh.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

/// Frames allowed for a rebuild, so generously that the frame in which it ends need not wait for it.
constexpr int k_leastRebuildFrames = 3;
constexpr int k_framesPerTile = 1;

/// A rebuild leaves one core to the main thread.
unsigned RebuildThreads() {
    // hardware_concurrency may return 0 when the count is unknown; the floor of 2 still leaves one
    // thread. Eight cores give seven.
    return std::max(2u, std::thread::hardware_concurrency()) - 1;
}

} // namespace

// Destroying the state waits for a running build, since the future comes from std::async.
struct NavMeshSurface::State {
    TiledMesh mesh;
    TileSurvey survey;
    std::future<std::vector<TileData>> rebuild;

    void Install(std::vector<TileData> tiles) {
        for (TileData& tile : tiles)
            mesh.Replace(std::move(tile));
    }
};

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::Describe(Fields& fields) {
    fields.Optional("layers", m_layers);
    fields.Optional("childrenOnly", m_childrenOnly);
    fields.Optional("size", m_size);
    fields.Optional("agentRadius", m_settings.agentRadius);
    fields.Optional("agentHeight", m_settings.agentHeight);
    fields.Optional("stepHeight", m_settings.stepHeight);
    fields.Optional("maxSlope", m_settings.maxSlope);
    fields.Optional("cellSize", m_settings.cellSize);
    fields.Optional("tileSize", m_settings.tileSize);
    fields.Check(m_settings.cellSize > 0 && m_settings.tileSize >= m_settings.cellSize,
                 "a tile must hold at least one cell");
}

void NavMeshSurface::Rebuild() {
    // Requests during a build only set this flag, so however many come, one further build serves
    // them.
    m_rebuildAgain = IsRebuilding();
    if (m_rebuildAgain)
        return;
    // FindChangedTiles reaches through the state that this call makes if there is none yet.
    BuiltMesh();
    std::vector<TileSource> sources = FindChangedTiles();
    m_lastTileCount = sources.size();
    // Five changed tiles give 3 + 5 = 8, and the eighth FrameStep from here is the first that may
    // install them.
    m_framesLeft = k_leastRebuildFrames + k_framesPerTile * static_cast<int>(sources.size());
    m_state->rebuild = std::async(std::launch::async, [settings = m_settings, sources = std::move(sources)] {
        return BuildTiles(settings, sources, RebuildThreads());
    });
}

bool NavMeshSurface::IsRebuilding() const {
    return m_state && m_state->rebuild.valid();
}

void NavMeshSurface::OnEnable() {
    Service<Navigation>().m_surfaces.push_back(this);
}

void NavMeshSurface::OnStart() {
    BuiltMesh();
}

// A stepped run takes the new tiles at the same frame every time, waiting if it must. At real time the old tiles serve
// until the new ones are ready, so that no frame waits.
void NavMeshSurface::FrameStep() {
    if (!IsRebuilding() || --m_framesLeft > 0)
        return;
    // The count stays at or below zero, so a build that is late is asked after again at each step.
    if (World::Get().GetClock().IsRealTime() && !IsReady(m_state->rebuild))
        return;
    m_state->Install(AwaitOnMainThread(m_state->rebuild));
    // Runs before the event, so a listener may find the next build already under way.
    if (m_rebuildAgain)
        Rebuild();
    OnRebuiltEvent();
}

void NavMeshSurface::OnDisable() {
    // The state is kept, so enabling the surface again does not repeat the first build.
    std::erase(Service<Navigation>().m_surfaces, this);
}

TiledMesh& NavMeshSurface::BuiltMesh() {
    if (!m_state) {
        // The default size of 1000 by 1000 reaches 500 each way. Position and size are read only
        // here, so moving the object later does not move the area.
        const Bounds area{Object().Position(), Vector3{m_size.x, 0, m_size.y} / 2};
        m_state.reset(new State{TiledMesh(m_settings), TileSurvey(m_settings, area)});
        m_state->Install(BuildTiles(m_settings, FindChangedTiles(), std::thread::hardware_concurrency()));
        // The build's scratch, freed on threads of all cores, would stay resident in their allocator arena for the
        // whole match: 5 MB of the island's peak.
        malloc_trim(0);
    }
    return m_state->mesh;
}

std::vector<TileSource> NavMeshSurface::FindChangedTiles() {
    std::vector<const Shape*> shapes;
    for (const auto& [collider, shape] : Service<Physics>().FindScenery(m_layers)) {
        if (!m_childrenOnly || collider->Object().IsWithin(Object()))
            shapes.push_back(shape);
    }
    return m_state->survey.FindChanges(shapes);
}

struct Navigation::Place {
    TiledMesh* mesh;
    MeshPoint point;
};

std::optional<Vector3> Navigation::NearestPoint(Vector3 position, float radius) const {
    const std::optional<Place> place = Locate(position, radius);
    return place ? std::optional(place->point.position) : std::nullopt;
}

bool Navigation::FindPath(Vector3 from, Vector3 to, NavPath& path) const {
    path.Clear();
    const std::optional<Place> start = Locate(from, k_pathEndRadius);
    // Sought only on the start's mesh, even where another surface lies nearer the destination.
    const std::optional<MeshPoint> end = start ? start->mesh->NearestPoint(to, k_pathEndRadius) : std::nullopt;
    if (end)
        start->mesh->FindPath(start->point, *end, path);
    return path.Status() != PathStatus::Invalid;
}

bool Navigation::IsReachable(Vector3 from, Vector3 to) const {
    const std::optional<Place> start = Locate(from, k_pathEndRadius);
    const std::optional<MeshPoint> end = start ? start->mesh->NearestPoint(to, k_pathEndRadius) : std::nullopt;
    return end && start->mesh->IsReachable(start->point, *end);
}

std::optional<Navigation::Place> Navigation::Locate(Vector3 position, float radius) const {
    std::optional<Place> nearest;
    for (NavMeshSurface* surface : m_surfaces) {
        TiledMesh& mesh = surface->BuiltMesh();
        if (const std::optional<MeshPoint> point = mesh.NearestPoint(position, radius)) {
            nearest = {&mesh, *point};
            // Each hit narrows the search: after a point 1 m away, later surfaces are asked only
            // within 1 m, so the last hit is the one to keep.
            radius = Distance(point->position, position);
        }
    }
    return nearest;
}

} // namespace platform
