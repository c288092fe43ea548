#pragma once

#include <atomic>
#include <span>

#include "platform/physics/internal/bounds_tree.h"
#include "platform/physics/internal/collider_proxy.h"
#include "platform/physics/query_filter.h"

namespace platform {

/// Finds the colliders near a place. One that moves is only noted; its shape is worked out when a query needs it.
class ColliderIndex {
public:
    void Add(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);
    void NoteMoved(ColliderProxy& proxy);
    /// A solid has gained a body.
    void NoteMobile(ColliderProxy& proxy);
    /// Counts the solids placed among the entrants by `NoteMobile`, the only ones placed in a tree without a move.
    std::uint64_t EntrantsJoined() const { return m_entrantsJoined; }

    /// Visits the colliders that may reach into a `Bounds` or a `BoxSweep`, with their shapes up to date.
    template <typename Region, typename Visit>
    void ForEach(const Region& region, QueryFilter filter, Visit&& visit) {
        ForEachSolid(region, filter.layers, visit);
        if (filter.triggers == Triggers::Hit)
            ForEachTrigger(region, filter.layers, visit);
    }

    /// The triggers, those in clusters too.
    template <typename Region, typename Visit>
    void ForEachTrigger(const Region& region, LayerMask layers, Visit&& visit) {
        ForEachLoneTrigger(region, layers, visit);
        // By index: posing a skeleton runs other modules' code.
        for (std::size_t i = 0; i < m_clusters.size(); ++i) {
            TriggerCluster& cluster = *m_clusters[i];
            if (!Reaches(region, cluster.WorldSphere()) || !HasMemberOn(cluster, layers))
                continue;
            for (ColliderProxy* member : PosedMembers(cluster)) {
                if (layers.Contains(member->Layer()))
                    visit(*member);
            }
        }
    }

    template <typename Region, typename Visit>
    void ForEachSolid(const Region& region, LayerMask layers, Visit&& visit) {
        Search(m_solids, region, layers, visit);
    }

    /// The triggers outside clusters.
    template <typename Region, typename Visit>
    void ForEachLoneTrigger(const Region& region, LayerMask layers, Visit&& visit) {
        Search(m_triggers, region, layers, visit);
    }

    /// Of the solids, only those that were of a character or had a body when added, the only ones that may enter a
    /// trigger: the island's fixed colliders are passed over. The order is not that of `ForEachSolid`.
    template <typename Visit>
    void ForEachEntrant(const Bounds& bounds, LayerMask layers, Visit&& visit) {
        if (!m_solids.stale.empty())
            Refresh(m_solids);
        m_entrants.ForEach(bounds, [&](ColliderProxy& proxy) {
            if (layers.Contains(proxy.Layer()))
                visit(proxy);
        });
    }

    ColliderIndex() {
        m_solids.tree.TrackRecentChanges(k_keptSolidChanges);
        m_triggers.tree.TrackChanges();
    }

    /// Where the solids' changes stood. A walk of the solids made then finds the same colliders in the same order
    /// within a region that no change since has touched: a change elsewhere moves no other leaf in the walk's order.
    struct SolidsMark {
        /// Which index made it: a walk of another's says nothing of this one.
        std::uint64_t index = 0;
        std::uint64_t changes = 0;
        int balances = 0;
    };
    SolidsMark MarkSolids();
    bool SolidsChangedWithin(const SolidsMark& since, const Bounds& bounds);
    /// Visits the solids that may reach into `bounds` with their leaves' boxes: `visit(proxy, box)`.
    template <typename Visit>
    void ForEachSolidWithBox(const Bounds& bounds, Visit&& visit) {
        if (!m_solids.stale.empty())
            Refresh(m_solids);
        m_solids.tree.ForEach(bounds, visit);
    }

    /// Whether a walk of the lone triggers within these bounds might find other triggers than it would have before the
    /// changes that are kept.
    bool LoneTriggersChangedWithin(const Bounds& bounds) {
        if (!m_triggers.stale.empty())
            Refresh(m_triggers);
        return m_triggers.tree.ChangedWithin(bounds);
    }
    /// The changes to the lone triggers kept so far, those that have moved included.
    std::size_t LoneTriggerChanges() {
        if (!m_triggers.stale.empty())
            Refresh(m_triggers);
        return m_triggers.tree.ChangeCount();
    }
    /// Forgets the first changes.
    void ForgetLoneTriggerChanges(std::size_t count) { m_triggers.tree.ForgetChanges(count); }
    /// Counts the balancings of the lone triggers' tree, which put its leaves in a new order.
    int LoneTriggerBalances() const { return m_triggers.tree.Balances(); }

    std::span<TriggerCluster* const> Clusters() const { return m_clusters; }
    /// Their shapes may be out of date.
    static std::span<ColliderProxy* const> Members(const TriggerCluster& cluster) { return cluster.m_members; }
    static std::span<ColliderProxy* const> PosedMembers(TriggerCluster& cluster);
    /// Differs from any earlier reading once a member has joined or left.
    static std::uint64_t Membership(const TriggerCluster& cluster) { return cluster.m_membership; }

    /// The colliders outside clusters that were added or have moved since `ForgetMoves`.
    std::span<ColliderProxy* const> Moved();
    /// Of them, those whose leaves in a tree were placed anew, as of the last `Moved`.
    std::span<ColliderProxy* const> Placed() const { return m_placed; }
    void ForgetMoves();

private:
    struct Group {
        BoundsTree<ColliderProxy> tree;
        std::vector<ColliderProxy*> stale;
    };

    template <typename Region, typename Visit>
    void Search(Group& group, const Region& region, LayerMask layers, Visit& visit) {
        if (!group.stale.empty())
            Refresh(group);
        group.tree.ForEach(region, [&](ColliderProxy& proxy) {
            if (layers.Contains(proxy.Layer()))
                visit(proxy);
        });
    }

    void Refresh(Group& group);
    static bool Reaches(const Bounds& bounds, const Capsule& sphere);
    static bool Reaches(const BoxSweep& sweep, const Capsule& sphere);
    static bool HasMemberOn(const TriggerCluster& cluster, LayerMask layers);
    Group& GroupOf(const ColliderProxy& proxy) { return proxy.trigger ? m_triggers : m_solids; }

    /// A mark from before the changes kept counts as changed.
    static constexpr std::size_t k_keptSolidChanges = 1024;

    /// Counts the indices made.
    static inline std::atomic<std::uint64_t> s_lastSerial = 0;
    static inline std::atomic<std::uint64_t> s_lastMembership = 0;
    std::uint64_t m_serial = ++s_lastSerial;
    Group m_solids;
    Group m_triggers;
    /// The solids that may enter a trigger, again.
    BoundsTree<ColliderProxy> m_entrants;
    std::vector<TriggerCluster*> m_clusters;
    std::vector<ColliderProxy*> m_moved;
    std::vector<ColliderProxy*> m_placed;
    std::uint64_t m_entrantsJoined = 0;
};

} // namespace platform
