#pragma once

#include "platform/physics/internal/capsule_mover.h"
#include "platform/physics/internal/collider_proxy.h"
#include "platform/physics/internal/mesh_tree.h"

namespace platform {

/// The triangles of the still meshes around a walker, kept from frame to frame, so that its moves neither search the
/// meshes' trees again nor measure again how far each triangle is from it. It hands a stride the same triangles, in
/// the same order, as a search of the trees would.
class ObstacleCache {
public:
    struct Part {
        btDbvtVolume box;
        Triangle triangle;
        /// From the capsule at `from`, once it has been measured.
        std::optional<SurfacePoint> gap;
        Vector3 from;
    };

    /// Adds to `mover` the triangles of `mesh` that reach into `reach`.
    void AddTriangles(const ColliderProxy& proxy, const PlacedMesh& mesh, const Bounds& reach, CapsuleMover& mover);

    /// The triangles kept of a still mesh, if they hold all that reach into `bounds`. Those among them whose boxes
    /// reach into the box of a search of the mesh's tree within `bounds` are what the search would find, in its order.
    std::optional<std::span<const Part>> KeptWithin(const ColliderProxy& proxy, const PlacedMesh& mesh,
                                                    const Bounds& bounds);

private:
    struct Entry {
        std::uint64_t proxy = 0;
        /// Held, so that a tree made at the address of one let go cannot pass for it.
        std::shared_ptr<const MeshTree> tree;
        std::optional<OrientedBox> frame;
        std::vector<Part> parts;
    };

    Entry& EntryFor(const ColliderProxy& proxy, const PlacedMesh& mesh, const Bounds& reach, const Capsule& body);
    /// Within `m_bounds`.
    Entry& KeptEntry(const ColliderProxy& proxy, const PlacedMesh& mesh);

    Bounds m_bounds;
    Capsule m_body;
    /// Those past `m_liveEntries` keep their room for the next.
    std::vector<Entry> m_entries;
    std::size_t m_liveEntries = 0;
};

} // namespace platform
