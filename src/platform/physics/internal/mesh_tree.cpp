/*
 * Builds a mesh's searchable triangles once, then copies those near a region into a flat list with
 * their world positions, and turns rays and sweeps into the boxes that searches use. Trees work in
 * the mesh's own space, so regions and rays are brought into it first.
 */
#include "platform/physics/internal/mesh_tree.h"

#include "platform/model/mesh.h"

namespace platform {

MeshTree::MeshTree(const Mesh& mesh) {
    m_triangles.reserve(mesh.TriangleCount());
    for (std::size_t i = 0; i < mesh.TriangleCount(); ++i) {
        const auto corner = [&](std::size_t which) { return mesh.positions.at(mesh.indices[i * 3 + which]); };
        const Triangle triangle{corner(0), corner(1), corner(2)};
        // A triangle without area has no normal and is left out, so places in `m_triangles` may
        // differ from those in `mesh.indices`.
        if (triangle.Normal() != Vector3{})
            m_triangles.push_back(triangle);
    }
    if (!m_triangles.empty())
        m_bounds = BoundsOf(m_triangles.front());
    // The tree stores pointers into `m_triangles`, so it is filled only once that vector has
    // stopped growing.
    for (Triangle& triangle : m_triangles) {
        const Bounds bounds = BoundsOf(triangle);
        m_tree.Insert(bounds, &triangle);
        m_bounds.Encapsulate(bounds);
    }
    m_tree.BalanceIfGrown();
}

void KeptTriangles::Keep(const PlacedMesh& mesh, const Bounds& region) {
    m_region = BoundsTree<Triangle>::QueryBox(region);
    m_kept = true;
    m_parts.clear();
    const Triangle* first = mesh.tree->Triangles().data();
    mesh.tree->Tree().ForEach(region, [&](const Triangle& local, const btDbvtVolume& box) {
        if (m_parts.capacity() == 0)
            m_parts.reserve(k_leastRoom);
        // The offset from the first triangle is its index, as the tree's items are elements of
        // that one vector.
        m_parts.push_back({box, mesh.ToWorld(local), static_cast<int>(&local - first)});
    });
}

void KeptTriangles::Clear() {
    m_kept = false;
    m_parts.clear();
}

Bounds SweepBounds(const BoxSweep& sweep) {
    constexpr float k_roundingSpare = 0.05f;
    const Lanes origin = AxisLanes(sweep.origin);
    const Lanes end = origin + AxisLanes(sweep.direction) * Splat(sweep.length);
    const Lanes way = end - origin;
    // `Abs` as `Max(v, -v)` takes it, a negated zero kept.
    const Lanes length = SelectLanes(way < -way, -way, way);
    const Lanes center = (origin + end) / Splat(2);
    // A sweep from 0 to 4 along x with extents of 0.5 gets its center at 2 and an extent of 2 +
    // 0.5 + 0.05 = 2.55 there.
    const Lanes extents = length / Splat(2) + AxisLanes(sweep.extents) + Splat(k_roundingSpare);
    return {{center[0], center[1], center[2]}, {extents[0], extents[1], extents[2]}};
}

BoxSweep SweepInMesh(const Ray& ray, float radius, float length, const PlacedMesh& mesh) {
    const Vector3 scale = Abs(mesh.frame.halfSize);
    // A sphere becomes a box measured in half sizes: radius 0.5 in a frame of half size 2 gives
    // 0.25.
    return {mesh.ToLocal(ray.origin),
            mesh.ToLocalDirection(ray.direction),
            length,
            {radius / scale.x, radius / scale.y, radius / scale.z}};
}

} // namespace platform
