#pragma once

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

} // namespace platform
