#pragma once

#include <optional>

#include "platform/physics/geometry/separation.h"
#include "platform/physics/geometry/shape.h"
#include "platform/physics/internal/bounds_tree.h"

namespace platform {

class Mesh;

/// A mesh's triangles, sorted for searching and shared by all of its colliders.
class MeshTree {
public:
    MeshTree() = default;
    explicit MeshTree(const Mesh& mesh);

    const Bounds& LocalBounds() const { return m_bounds; }
    const std::vector<Triangle>& Triangles() const { return m_triangles; }
    const BoundsTree<Triangle>& Tree() const { return m_tree; }

private:
    std::vector<Triangle> m_triangles;
    BoundsTree<Triangle> m_tree;
    Bounds m_bounds;
};

/// Calls `visit` with the shape itself, or with each of its triangles that may reach into `bounds` until a visit
/// returns false.
template <typename Visit>
void ForEachConvexPart(const Shape& shape, const Bounds& bounds, Visit&& visit) {
    if (const auto* mesh = std::get_if<PlacedMesh>(&shape))
        mesh->tree->Tree().ForEach(mesh->ToLocal(bounds),
                                   [&](const Triangle& local) { return visit(mesh->ToWorld(local)); });
    else if (const auto* box = std::get_if<OrientedBox>(&shape))
        visit(*box);
    else
        visit(std::get<Capsule>(shape));
}

/// All that a sweep may reach, with room for rounding.
Bounds SweepBounds(const BoxSweep& sweep);

/// A ray through a mesh's own space, as the mesh's tree sees it; a radius makes it a sphere's.
BoxSweep SweepInMesh(const Ray& ray, float radius, float length, const PlacedMesh& mesh);

/// The nearest of `cast(triangle, length)` over the triangles in the world that `search(sweep, visit)` offers, each hit
/// shortening the sweep for those after it.
template <typename Search, typename Cast>
std::optional<SurfacePoint> NearestCast(BoxSweep sweep, const Search& search, const Cast& cast) {
    std::optional<SurfacePoint> nearest;
    search(sweep, [&](const Triangle& triangle) {
        if (const std::optional<SurfacePoint> hit = cast(triangle, sweep.length)) {
            nearest = hit;
            sweep.length = hit->distance;
        }
    });
    return nearest;
}

} // namespace platform
