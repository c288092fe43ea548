#include "platform/physics/internal/collider_index.h"

#include "platform/physics/internal/physics_scene.h"

namespace platform {
namespace {

/// Takes a shape worked out anew and returns its bounds. Most shapes that move are capsules (a character's controller,
/// loot reach and aim capsule): one that stays a capsule is copied in place and measured without visiting the kinds.
Bounds Take(Shape& shape, Shape&& fresh) {
    const auto* capsule = std::get_if<Capsule>(&fresh);
    if (auto* kept = std::get_if<Capsule>(&shape); capsule && kept) {
        *kept = *capsule;
        return BoundsOf(*kept);
    }
    shape = std::move(fresh);
    return BoundsOf(shape);
}

/// Whether a shape that follows its object's position alone would come out as it is, the object being where the shape
/// was last worked out: a character's controller that only turns keeps it. Otherwise notes where the object now is.
bool StaysWhereItWas(ColliderProxy& proxy) {
    if (!proxy.followsPosition)
        return false;
    const Vector3 position = proxy.collider.Object().Position();
    if (proxy.shapePosition && SameBits(*proxy.shapePosition, position))
        return true;
    proxy.shapePosition = position;
    return false;
}

/// Whether the bounds stayed as they were: a character that only turns about its upright capsule keeps them.
bool UpdateShape(ColliderProxy& proxy) {
    if (StaysWhereItWas(proxy)) {
        proxy.stale = false;
        return true;
    }
    const Bounds before = proxy.bounds;
    proxy.bounds = Take(proxy.shape, proxy.collider.WorldShape());
    proxy.stale = false;
    // Not a number would spread through the tree's nodes and hide every other collider.
    if (!proxy.bounds.center.IsFinite() || !proxy.bounds.extents.IsFinite())
        proxy.bounds = {};
    if (proxy.bounds == before)
        return true;
    ++proxy.boundsChanges;
    return false;
}

using Tree = BoundsTree<ColliderProxy>;

/// Whether the leaf's box changed: most small moves stay within the room that it keeps. `box` is the proxy's bounds as
/// the trees see them.
bool Place(Tree& tree, btDbvtNode*& leaf, ColliderProxy& proxy, const btDbvtVolume& box) {
    if (!leaf) {
        leaf = tree.Insert(proxy.bounds, &proxy);
        return true;
    }
    return tree.Update(leaf, box);
}

/// A solid that gains a body is placed among the entrants at once (`NoteMobile`), and one that loses it stays there,
/// where the tracker's own rules pass over it.
bool MayEnterTriggers(const ColliderProxy& proxy) {
    return proxy.entrantLeaf || (!proxy.trigger && proxy.IsMobile());
}

} // namespace

ColliderIndex::SolidsMark ColliderIndex::MarkSolids() {
    if (!m_solids.stale.empty())
        Refresh(m_solids);
    return {m_serial, m_solids.tree.ChangesNoted(), m_solids.tree.Balances()};
}

bool ColliderIndex::SolidsChangedWithin(const SolidsMark& since, const Bounds& bounds) {
    if (!m_solids.stale.empty())
        Refresh(m_solids);
    return since.index != m_serial || since.balances != m_solids.tree.Balances() ||
           m_solids.tree.ChangedWithinSince(bounds, since.changes);
}

void ColliderIndex::Add(ColliderProxy& proxy) {
    auto* cluster = proxy.trigger ? proxy.collider.Object().FindInAncestors<TriggerCluster>() : nullptr;
    proxy.cluster = cluster && cluster->IsEnabled() ? cluster : nullptr;
    if (proxy.cluster) {
        if (proxy.cluster->m_members.empty())
            m_clusters.push_back(proxy.cluster);
        proxy.cluster->m_members.push_back(&proxy);
        proxy.cluster->m_membership = ++s_lastMembership;
    }
    NoteMoved(proxy);
}

void ColliderIndex::Remove(ColliderProxy& proxy) {
    if (proxy.cluster) {
        std::erase(proxy.cluster->m_members, &proxy);
        proxy.cluster->m_membership = ++s_lastMembership;
        if (proxy.cluster->m_members.empty())
            std::erase(m_clusters, proxy.cluster.Get());
    }
    if (proxy.leaf)
        GroupOf(proxy).tree.Remove(std::exchange(proxy.leaf, nullptr));
    if (proxy.entrantLeaf)
        m_entrants.Remove(std::exchange(proxy.entrantLeaf, nullptr));
    if (std::exchange(proxy.stale, false))
        std::erase(GroupOf(proxy).stale, &proxy);
    if (std::exchange(proxy.moved, false)) {
        std::erase(m_moved, &proxy);
        std::erase(m_placed, &proxy);
    }
}

void ColliderIndex::NoteMoved(ColliderProxy& proxy) {
    if (std::exchange(proxy.stale, true) || proxy.cluster)
        return;
    GroupOf(proxy).stale.push_back(&proxy);
    if (!std::exchange(proxy.moved, true))
        m_moved.push_back(&proxy);
}

void ColliderIndex::NoteMobile(ColliderProxy& proxy) {
    // One not placed yet, or out of date, is placed by the next refresh.
    if (proxy.leaf && !proxy.stale && !proxy.entrantLeaf && MayEnterTriggers(proxy)) {
        proxy.entrantLeaf = m_entrants.Insert(proxy.bounds, &proxy);
        ++m_entrantsJoined;
    }
}

void ColliderProxy::AttachBody(Rigidbody& owner) {
    body = &owner;
    if (scene)
        scene->Index().NoteMobile(*this);
}

std::span<ColliderProxy* const> ColliderIndex::PosedMembers(TriggerCluster& cluster) {
    cluster.OnPoseNeededEvent();
    for (ColliderProxy* member : cluster.m_members) {
        if (member->stale)
            UpdateShape(*member);
    }
    return cluster.m_members;
}

std::span<ColliderProxy* const> ColliderIndex::Moved() {
    Refresh(m_solids);
    Refresh(m_triggers);
    return m_moved;
}

void ColliderIndex::ForgetMoves() {
    for (ColliderProxy* proxy : m_moved)
        proxy->moved = false;
    m_moved.clear();
    m_placed.clear();
}

void ColliderIndex::Refresh(Group& group) {
    for (ColliderProxy* proxy : group.stale) {
        const bool sameBounds = UpdateShape(*proxy);
        const bool mayEnter = MayEnterTriggers(*proxy);
        // A leaf already holds the bounds that it was last placed with, so bounds that stayed as they were leave it as
        // it is.
        if (sameBounds && proxy->leaf && (proxy->entrantLeaf || !mayEnter))
            continue;
        const btDbvtVolume box = Tree::QueryBox(proxy->bounds);
        bool placed = Place(group.tree, proxy->leaf, *proxy, box);
        if (mayEnter)
            placed = Place(m_entrants, proxy->entrantLeaf, *proxy, box) || placed;
        if (placed)
            m_placed.push_back(proxy);
    }
    group.stale.clear();
    group.tree.BalanceIfGrown();
    m_entrants.BalanceIfGrown();
}

bool ColliderIndex::Reaches(const Bounds& bounds, const Capsule& sphere) {
    return SqrDistance(bounds.ClosestPoint(sphere.a), sphere.a) <= Square(sphere.radius);
}

bool ColliderIndex::Reaches(const BoxSweep& sweep, const Capsule& sphere) {
    const float along = Clamp(Dot(sphere.a - sweep.origin, sweep.direction), 0, sweep.length);
    return SqrDistance(sweep.origin + sweep.direction * along, sphere.a) <= Square(sphere.radius + sweep.extents.x);
}

bool ColliderIndex::HasMemberOn(const TriggerCluster& cluster, LayerMask layers) {
    return std::ranges::any_of(cluster.m_members,
                               [&](const ColliderProxy* member) { return layers.Contains(member->Layer()); });
}

} // namespace platform
