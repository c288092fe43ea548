#pragma once

#include "platform/physics/internal/capsule_mover.h"
#include "platform/physics/internal/collider_index.h"
#include "platform/physics/internal/collider_proxy.h"
#include "platform/physics/internal/mesh_tree.h"

namespace platform {

/// The triangles of the still meshes around a walker, kept from frame to frame, so that its moves neither search the
/// meshes' trees again nor measure again how far each triangle is from it until it has gone some way. It hands a
/// stride the same triangles, in the same order, as a search of the trees would.
class ObstacleCache {
public:
    struct Part {
        btDbvtVolume box;
        Triangle triangle;
        /// With its normal, once it has been measured.
        std::optional<FacedTriangle> faced;
        /// From the capsule at `from`, once it has been measured.
        std::optional<SurfacePoint> gap;
        Vector3 from;
        /// In the mesh's own triangles, so that the same triangle can be known when the region is made anew.
        const Triangle* local = nullptr;
    };

    /// Adds to `mover` the triangles of `mesh` that reach into `near`, within `reach`, around which they are kept.
    /// `heading`, of unit length or zero, is where the walker is going, and so where more of the mesh is kept.
    void AddTriangles(const ColliderProxy& proxy, const PlacedMesh& mesh, const Bounds& reach, const Bounds& near,
                      Vector3 heading, CapsuleMover& mover);

    /// What queries last asked of a mesh's kept triangles, and their answers: a question asked again, as a walker that
    /// stands still asks it, has the same answer while the same triangles are kept.
    struct Answers {
        /// Which triangle was last found to overlap a query's shape, one that the next is likely to find again; past
        /// the last for none.
        std::size_t lastOverlapping = SIZE_MAX;
        std::optional<Capsule> overlapAsked;
        bool overlaps = false;
        struct RayAsked {
            Ray ray;
            float length = 0;
        };
        std::optional<RayAsked> rayAsked;
        std::optional<SurfacePoint> hit;
    };

    struct Kept {
        std::span<const Part> parts;
        Answers& answers;
    };

    /// The triangles kept of a still mesh that the walker has met, if they hold all that reach into `bounds`. Those
    /// among them whose boxes reach into the box of a search of the mesh's tree within `bounds` are what the search
    /// would find, in its order.
    std::optional<Kept> KeptWithin(const ColliderProxy& proxy, const PlacedMesh& mesh, const Bounds& bounds);

private:
    struct Entry {
        std::uint64_t proxy = 0;
        /// Held, so that a tree made at the address of one let go cannot pass for it.
        std::shared_ptr<const MeshTree> tree;
        std::optional<OrientedBox> frame;
        /// The box in the mesh's own space that its triangles were found within.
        btDbvtVolume region;
        /// In `m_parts`.
        std::size_t first = 0;
        std::size_t count = 0;
        Answers answers;
    };

    /// Measures a part's gap from where the walker stands, with its normal first if it has none.
    [[gnu::noinline]] static void Measure(Part& part, const CapsuleMover& mover);
    std::span<Part> PartsOf(const Entry& entry) { return std::span(m_parts).subspan(entry.first, entry.count); }

    Entry& EntryFor(const ColliderProxy& proxy, const PlacedMesh& mesh, const Bounds& reach, Vector3 heading,
                    const Capsule& body);
    /// Within `m_bounds`; null unless it is kept and up to date.
    Entry* LiveEntry(const ColliderProxy& proxy, const PlacedMesh& mesh);
    Entry& KeptEntry(const ColliderProxy& proxy, const PlacedMesh& mesh);
    /// The same mesh, in the same place, as it was kept before the region was last made anew.
    const Entry* EarlierEntry(const ColliderProxy& proxy, const PlacedMesh& mesh) const;
    /// Keeps the triangles of `mesh` within `region` for `entry`, taking those also kept before from `earlier`.
    void KeepTriangles(const PlacedMesh& mesh, Entry& entry, const Bounds& region, const Entry* earlier);

    Bounds m_bounds;
    Capsule m_body;
    /// Those past `m_liveEntries` are for the next.
    std::vector<Entry> m_entries;
    std::size_t m_liveEntries = 0;
    /// The triangles of the live entries, each entry's together, and of entries that have since been made anew.
    std::vector<Part> m_parts;
    /// The entries and triangles kept before the region was last made anew: most of a region made anew overlaps the
    /// last, and its triangles need neither be placed in the world nor have their gaps measured again.
    std::vector<Entry> m_earlierEntries;
    std::size_t m_earlierLive = 0;
    std::vector<Part> m_earlierParts;
    /// Whether the earlier gaps were measured for the same body, and so hold for this one.
    bool m_earlierGapsHold = false;
};

/// The solid colliders around a walker, as a walk of the index found them, kept while nothing is added, removed or
/// moved within their region. It hands a query those that a walk of the index would find, in its order.
class NearbySolids {
public:
    NearbySolids() { m_leaves.reserve(k_usualLeaves); }

    /// As `index.ForEach(region, filter, visit)`, where `reach` holds all that the region may reach.
    template <typename Region, typename Visit>
    void ForEach(ColliderIndex& index, const Region& region, const Bounds& reach, QueryFilter filter, Visit&& visit) {
        constexpr float k_widestKept = 4;
        if (!Holds(m_bounds, reach)) {
            if (std::max({reach.extents.x, reach.extents.y, reach.extents.z}) > k_widestKept)
                return index.ForEach(region, filter, visit);
            Keep(index, reach);
        } else if (index.SolidsChangedWithin(m_mark, m_bounds)) {
            Keep(index, reach);
        } else {
            // None of the changes so far touched the region, so the next query need not look at them again.
            m_mark = index.MarkSolids();
        }
        // The layers first: they rule out more, for less than a box.
        const auto reaches = Reach(region);
        for (const Leaf& leaf : m_leaves) {
            if (filter.layers.Contains(leaf.proxy->Layer()) && reaches(leaf.box))
                visit(*leaf.proxy);
        }
        if (filter.triggers == Triggers::Hit)
            index.ForEachTrigger(region, filter.layers, visit);
    }

    /// With room to spare, so that rounding cannot put what reaches into the inner box outside the outer.
    static bool Holds(const Bounds& outer, const Bounds& inner);

private:
    /// Room for a crowd and the pieces built around it, so that a walker seldom needs more.
    static constexpr std::size_t k_usualLeaves = 64;

    struct Leaf {
        ColliderProxy* proxy;
        btDbvtVolume box;
    };

    void Keep(ColliderIndex& index, const Bounds& reach);
    static BoxReach Reach(const Bounds& bounds) { return BoxReach(BoundsTree<ColliderProxy>::QueryBox(bounds)); }
    static SweepReachAmongFew<ColliderProxy> Reach(const BoxSweep& sweep) {
        return SweepReachAmongFew<ColliderProxy>(sweep);
    }

    Bounds m_bounds;
    ColliderIndex::SolidsMark m_mark;
    std::vector<Leaf> m_leaves;
};

} // namespace platform
