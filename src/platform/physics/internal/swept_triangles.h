#pragma once

#include "platform/physics/geometry/casts.h"
#include "platform/physics/internal/collider_proxy.h"
#include "platform/physics/internal/mesh_tree.h"

namespace platform {

/// The triangles of the still meshes about a body awake, kept from step to step, so that its sweep against tunnelling
/// does not walk a mesh's tree from the root at every step while the body stays where it is. A sweep meets the kept
/// triangles whose boxes it reaches, in the tree's order, which are those that a walk of the tree would meet: every box
/// that holds a box the sweep reaches is reached as well.
class SweptTriangles {
public:
    SweptTriangles() { m_entries.reserve(k_mostEntries); }

    /// As `CastRay(ray, length, mesh)`, for a ray that stays within `reach`.
    std::optional<SurfacePoint> CastRay(const ColliderProxy& proxy, const PlacedMesh& mesh, const Ray& ray,
                                        float length, const Bounds& reach);
    /// Lets go of the meshes, keeping the room, so that a level unloaded is not held by a body's spare triangles.
    void Forget();

private:
    /// Meshes kept at once; past this, the one kept longest gives way.
    static constexpr std::size_t k_mostEntries = 8;
    /// Room for the triangles about a body on most meshes, so that an entry seldom grows.
    static constexpr std::size_t k_usualParts = 32;

    struct Entry {
        std::uint64_t proxy = 0;
        /// Held, so that a tree made at the address of one let go cannot pass for it.
        std::shared_ptr<const MeshTree> tree;
        std::optional<OrientedBox> frame;
        Bounds bounds;
        KeptTriangles triangles;
    };

    /// The entry of the mesh, holding all that reaches into `reach`.
    Entry& EntryFor(const ColliderProxy& proxy, const PlacedMesh& mesh, const Bounds& reach);
    Entry& Vacant();

    std::vector<Entry> m_entries;
    std::size_t m_nextVacant = 0;
};

} // namespace platform
