#pragma once

#include <optional>
#include <unordered_map>

#include "platform/physics/internal/collider_index.h"
#include "platform/physics/internal/layer_matrix.h"
#include "platform/physics/internal/touch_list.h"

namespace platform {

/// Raises the trigger events. It looks only around what has moved, and only at pairs of which one side listens.
class TriggerTracker {
public:
    TriggerTracker(ColliderIndex& index, const LayerMatrix& layers) : m_index(index), m_layers(layers) {}

    void Step();
    void Forget(const ColliderProxy& proxy);

private:
    /// What the walks of the trees found within a box around a collider that moved, so that while it moves within the
    /// box its searches test only those: the colliders that the walks of its own box would find are those of them
    /// whose leaves' boxes touch it. Kept while the collider moves from step to step; whatever else comes into the
    /// box joins them.
    struct KeptSearch {
        const ColliderProxy* proxy = nullptr;
        /// The step of the last search.
        std::uint64_t step = 0;
        btDbvtVolume box;
        std::vector<ColliderProxy*> triggers;
        /// For a trigger alone.
        std::vector<ColliderProxy*> entrants;
        std::uint64_t entrantsJoined = 0;
    };

    void SearchAround(ColliderProxy& proxy);
    KeptSearch& KeptSearchOf(ColliderProxy& proxy);
    bool StillHolds(const KeptSearch& kept, const ColliderProxy& proxy, const btDbvtVolume& query) const;
    void Gather(KeptSearch& kept, ColliderProxy& proxy);
    /// Adds what has been placed in the kept boxes to their colliders.
    void NoteArrivals(std::span<ColliderProxy* const> placed);
    void SearchAround(TriggerCluster& cluster, std::size_t index);
    bool Matters(const ColliderProxy& a, const ColliderProxy& b) const;
    struct NearCluster;
    /// Whether the walk's triggers are those of the last step.
    bool FindLoneTriggersNear(NearCluster& near, const Capsule& sphere);
    void WalkRegionIfChanged(NearCluster& near, const Bounds& bounds, bool walkedLastStep);
    bool StaysAsItWas(TriggerCluster& cluster, NearCluster& near);
    bool KeepPairs(TriggerCluster& cluster, const NearCluster& near);
    void SearchAnew(TriggerCluster& cluster, NearCluster& near);
    /// The layers that some member collides with.
    LayerMask ReachOf(const TriggerCluster& cluster) const;
    void GatherMembers(const TriggerCluster& cluster);
    NearCluster& NearClusterOf(const TriggerCluster& cluster, std::size_t index);
    void ForgetGoneClusters();

    /// What the last search around a cluster found: the lone triggers that a walk reached, and how often their bounds
    /// and the members' had changed, so that the pairs are kept while none of them moves.
    struct NearCluster {
        Capsule sphere;
        Bounds sphereBounds;
        /// The step in which the walk was made or found still good.
        std::uint64_t step = 0;
        std::vector<ColliderProxy*> triggers;
        std::vector<std::uint32_t> triggerChanges;
        /// What the last walk of a region about the sphere found, in the tree's order, while no change in the tree has
        /// reached the region: the triggers of a walk of a smaller box are those of them whose leaves touch it. Kept
        /// only from one step that walked to the next, as each step forgets the changes that all clusters have seen.
        Bounds region;
        std::vector<ColliderProxy*> inRegion;
        int balances = 0;
        bool regionKept = false;
        std::uint64_t membership = 0;
        /// Only where `posed`.
        std::vector<ColliderProxy*> members;
        std::vector<std::uint32_t> memberChanges;
        std::vector<std::pair<ColliderProxy*, ColliderProxy*>> pairs;
        /// Whether the search had the skeleton sampled.
        bool posed = false;
        bool searched = false;
    };

    ColliderIndex& m_index;
    const LayerMatrix& m_layers;
    TouchList m_touches;
    std::unordered_map<const TriggerCluster*, NearCluster> m_nearClusters;
    /// Where the cluster at each place in the index had its search kept, as a short way into `m_nearClusters`.
    std::vector<std::pair<const TriggerCluster*, NearCluster*>> m_nearByIndex;
    /// Those of other steps are free to be used again.
    std::vector<KeptSearch> m_keptSearches;
    /// The leaves placed anew in a step, in the order of `ColliderIndex::Placed`.
    struct Placed {
        ColliderProxy* proxy;
        btDbvtVolume box;
    };
    static std::optional<btDbvtVolume> BoxAround(std::span<const Placed> placed);
    std::vector<Placed> m_placedTriggers;
    std::vector<Placed> m_placedEntrants;
    std::uint64_t m_step = 0;
    /// What `Matters` asks of a proxy, read once a step for each member of the cluster being searched around.
    struct Facts {
        explicit Facts(ColliderProxy& proxy)
            : proxy(&proxy),
              body(proxy.body.Get()),
              layer(proxy.Layer()),
              trigger(proxy.trigger),
              mobile(proxy.IsMobile()),
              hears(proxy.HearsTriggers()) {}

        ColliderProxy* proxy;
        const Rigidbody* body;
        int layer;
        bool trigger;
        bool mobile;
        bool hears;
    };

    bool Matters(const Facts& a, const Facts& b) const;

    std::vector<Facts> m_members;
};

} // namespace platform
