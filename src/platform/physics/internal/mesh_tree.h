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

/// A triangle of a mesh as it stands in the world, with its box in the mesh's tree and its place among the mesh's
/// triangles.
struct KeptTriangle {
    btDbvtVolume box;
    Triangle triangle;
    int index = 0;
};

/// The triangles of a mesh whose boxes reach into a region of the mesh's own space, kept so that a search within the
/// region need not walk the tree. Of them, those whose boxes a search's box `Touches` are the triangles that a walk
/// of the tree would meet, in its order, since every box in the tree holds the boxes below it.
class KeptTriangles {
public:
    /// Keeps those of `mesh` whose boxes reach into `region`, in place of those kept before.
    void Keep(const PlacedMesh& mesh, const Bounds& region);
    /// Whether a search's box lies within the region kept, so that all the triangles it may meet are kept.
    bool Holds(const btDbvtVolume& query) const { return m_kept && m_region.Contain(query); }
    const std::vector<KeptTriangle>& Parts() const { return m_parts; }
    void Reserve(std::size_t parts) { m_parts.reserve(parts); }
    /// Keeps nothing, keeping the room.
    void Clear();

private:
    /// Room for the few triangles about a body's part, made when the first is kept, so that a region seldom grows and
    /// one that has held none has allocated nothing.
    static constexpr std::size_t k_leastRoom = 8;

    btDbvtVolume m_region;
    bool m_kept = false;
    std::vector<KeptTriangle> m_parts;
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

/// As `BoundsTree::SweepReach`, for a list of boxes of which the sweep reaches few: a box that lies clear of
/// `SweepBounds` is ruled out first, with a cheaper test. `SweepBounds` leaves far more room than the rounding of
/// either test for a sweep of the few metres that such lists hold, so both rule out the same boxes.
template <typename Item>
class SweepReachAmongFew {
public:
    explicit SweepReachAmongFew(const BoxSweep& sweep)
        : m_near(BoundsTree<Item>::QueryBox(SweepBounds(sweep))), m_reaches(sweep) {}

    /// Inlined: a list's loop asks it of every box, and most fail the first test, which is the library's own, axis by
    /// axis: its first comparisons alone rule out most of such a list's boxes.
    [[gnu::always_inline]] bool operator()(const btDbvtVolume& box) const {
        return Intersect(box, m_near) && m_reaches(box);
    }

private:
    /// For the sweep as long as it was made: one that a visitor shortens reaches no further.
    btDbvtVolume m_near;
    typename BoundsTree<Item>::SweepReach m_reaches;
};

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
