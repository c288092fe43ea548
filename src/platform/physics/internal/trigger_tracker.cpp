#include "platform/physics/internal/trigger_tracker.h"

#include <optional>

#include "platform/physics/geometry/separation.h"

namespace platform {
namespace {

bool IsAtRest(const ColliderProxy& proxy) {
    return !proxy.moved && !proxy.cluster;
}

using Tree = BoundsTree<ColliderProxy>;

/// How far past a moving collider its search looks, so that the next few steps' moves stay within.
constexpr float k_searchMargin = 1;

/// Whether the shapes of two colliders overlap, tested only where their boxes, padded as a tree pads them, meet: the
/// boxes of shapes that touch always do.
bool Meet(const ColliderProxy& a, const btDbvtVolume& aBox, const ColliderProxy& b, const btDbvtVolume& bBox) {
    return Tree::Touches(aBox, bBox) && Overlap(a.shape, b.shape);
}

bool AnyHears(std::span<ColliderProxy* const> proxies) {
    return std::ranges::any_of(proxies, [](const ColliderProxy* proxy) { return proxy->HearsTriggers(); });
}

bool Encloses(const Shape& shape, const Capsule& sphere) {
    const auto* box = std::get_if<OrientedBox>(&shape);
    return box && Bounds{{}, box->halfSize - Vector3::One() * sphere.radius}.Contains(box->ToLocal(sphere.a));
}

} // namespace

std::optional<btDbvtVolume> TriggerTracker::BoxAround(std::span<const Placed> placed) {
    if (placed.empty())
        return std::nullopt;
    btDbvtVolume around = placed.front().box;
    for (const Placed& arrival : placed.subspan(1))
        Merge(around, arrival.box, around);
    return around;
}

void TriggerTracker::Step() {
    ++m_step;
    for (const TouchList::Pair& pair : m_touches.Pairs()) {
        if (IsAtRest(*pair.older) && IsAtRest(*pair.newer))
            m_touches.Keep(pair);
    }
    const std::span<ColliderProxy* const> moved = m_index.Moved();
    NoteArrivals(m_index.Placed());
    for (ColliderProxy* proxy : moved)
        SearchAround(*proxy);
    m_index.ForgetMoves();
    // Every cluster looks at the changes made before this, and those made while the clusters are searched are kept for
    // the next step, as a cluster searched earlier has not seen them.
    const std::size_t seenByAll = m_index.LoneTriggerChanges();
    for (std::size_t i = 0; i < m_index.Clusters().size(); ++i)
        SearchAround(*m_index.Clusters()[i], i);
    ForgetGoneClusters();
    m_index.ForgetLoneTriggerChanges(seenByAll);
    m_touches.Commit(&Collider::OnTriggerEnterEvent, &Collider::OnTriggerExitEvent);
}

/// A pair needs a trigger and something that moves, on layers that collide (`Matters`), so a fixed solid looks for
/// nothing, a collider on a layer that collides with none neither, and a trigger looks only among the solids that move.
void TriggerTracker::SearchAround(ColliderProxy& proxy) {
    const LayerMask layers = m_layers.MaskOf(proxy.Layer());
    if (layers == LayerMask() || !(proxy.trigger || proxy.IsMobile()))
        return;
    const btDbvtVolume query = Tree::QueryBox(proxy.bounds);
    KeptSearch& kept = KeptSearchOf(proxy);
    if (!StillHolds(kept, proxy, query))
        Gather(kept, proxy);
    kept.step = m_step;
    // Four in five of the colliders kept touch the box, and most of those lie on layers that this one's does not
    // collide with: the layers are asked first, here in the loop, and only the few left go on to the rest.
    const auto test = [&](ColliderProxy& other, const btDbvtNode* leaf) {
        if (Tree::Touches(leaf->volume, query) && Matters(proxy, other) &&
            Meet(proxy, query, other, Tree::QueryBox(other.bounds)))
            m_touches.Add(proxy, other);
    };
    for (ColliderProxy* other : kept.triggers) {
        if (layers.Contains(other->Layer()))
            test(*other, other->leaf);
    }
    for (ColliderProxy* other : kept.entrants) {
        if (layers.Contains(other->Layer()))
            test(*other, other->entrantLeaf);
    }
}

TriggerTracker::KeptSearch& TriggerTracker::KeptSearchOf(ColliderProxy& proxy) {
    if (proxy.keptSearch < m_keptSearches.size() && m_keptSearches[proxy.keptSearch].proxy == &proxy)
        return m_keptSearches[proxy.keptSearch];
    auto spare = std::ranges::find_if(m_keptSearches, [&](const KeptSearch& kept) { return kept.step + 1 < m_step; });
    if (spare == m_keptSearches.end())
        spare = m_keptSearches.emplace(spare);
    proxy.keptSearch = static_cast<std::uint32_t>(spare - m_keptSearches.begin());
    spare->proxy = &proxy;
    spare->step = 0;
    return *spare;
}

/// Only a search of the last step has had every move since added to it.
bool TriggerTracker::StillHolds(const KeptSearch& kept, const ColliderProxy& proxy, const btDbvtVolume& query) const {
    return kept.step + 1 == m_step && kept.box.Contain(query) &&
           (!proxy.trigger || kept.entrantsJoined == m_index.EntrantsJoined());
}

void TriggerTracker::Gather(KeptSearch& kept, ColliderProxy& proxy) {
    const Bounds region{proxy.bounds.center, proxy.bounds.extents + Vector3::One() * k_searchMargin};
    kept.box = Tree::QueryBox(region);
    kept.triggers.clear();
    kept.entrants.clear();
    m_index.ForEachLoneTrigger(region, LayerMask::All(),
                               [&](ColliderProxy& other) { kept.triggers.push_back(&other); });
    if (proxy.trigger)
        m_index.ForEachEntrant(region, LayerMask::All(),
                               [&](ColliderProxy& other) { kept.entrants.push_back(&other); });
    kept.entrantsJoined = m_index.EntrantsJoined();
}

/// Every leaf that a tree places anew is of a collider that has moved or been added, and every one that it takes out
/// is of one that is forgotten.
void TriggerTracker::NoteArrivals(std::span<ColliderProxy* const> placed) {
    m_placedTriggers.clear();
    m_placedEntrants.clear();
    for (ColliderProxy* proxy : placed) {
        if (proxy->trigger && proxy->leaf)
            m_placedTriggers.push_back({proxy, proxy->leaf->volume});
        if (proxy->entrantLeaf)
            m_placedEntrants.push_back({proxy, proxy->entrantLeaf->volume});
    }
    // A box that misses the box around all of a step's arrivals misses each of them.
    const std::optional<btDbvtVolume> triggersPlaced = BoxAround(m_placedTriggers);
    const std::optional<btDbvtVolume> entrantsPlaced = BoxAround(m_placedEntrants);
    const auto arrive = [](std::vector<ColliderProxy*>& proxies, std::span<const Placed> arrivals,
                           const std::optional<btDbvtVolume>& around, const btDbvtVolume& box) {
        if (!around || !Tree::Touches(*around, box))
            return;
        for (const Placed& arrival : arrivals) {
            if (Tree::Touches(arrival.box, box) && std::ranges::find(proxies, arrival.proxy) == proxies.end())
                proxies.push_back(arrival.proxy);
        }
    };
    if (!triggersPlaced && !entrantsPlaced)
        return;
    for (KeptSearch& kept : m_keptSearches) {
        if (kept.step + 1 != m_step)
            continue;
        arrive(kept.triggers, m_placedTriggers, triggersPlaced, kept.box);
        if (kept.proxy->trigger)
            arrive(kept.entrants, m_placedEntrants, entrantsPlaced, kept.box);
    }
}

void TriggerTracker::Forget(const ColliderProxy& proxy) {
    m_touches.Forget(proxy);
    for (KeptSearch& kept : m_keptSearches) {
        if (kept.proxy == &proxy) {
            kept.proxy = nullptr;
            kept.step = 0;
        }
        std::erase(kept.triggers, &proxy);
        std::erase(kept.entrants, &proxy);
    }
    for (auto& [cluster, near] : m_nearClusters)
        std::erase(near.inRegion, &proxy);
}

void TriggerTracker::SearchAround(TriggerCluster& cluster, std::size_t index) {
    NearCluster& near = NearClusterOf(cluster, index);
    if (StaysAsItWas(cluster, near)) {
        near.step = m_step;
        return;
    }
    const Capsule sphere = cluster.ReadWorldSphere();
    const bool sameTriggers = FindLoneTriggersNear(near, sphere);
    if (near.triggers.empty())
        return;
    if (sameTriggers && near.searched && KeepPairs(cluster, near))
        return;
    SearchAnew(cluster, near);
}

/// As a search of a cluster whose sphere has not moved since the last step's, which would find the same triggers: it
/// keeps the pairs without sampling the skeleton, or finds none. The sphere is not read, nor its object's pose.
bool TriggerTracker::StaysAsItWas(TriggerCluster& cluster, NearCluster& near) {
    if (near.step + 1 != m_step || cluster.MayHaveMoved() || near.posed ||
        m_index.LoneTriggersChangedWithin(near.sphereBounds))
        return false;
    near.regionKept = false;
    if (near.triggers.empty())
        return true;
    return near.searched && KeepPairs(cluster, near);
}

/// Most clusters are characters that stand still or lie dead, among triggers that stay where they are.
bool TriggerTracker::FindLoneTriggersNear(NearCluster& near, const Capsule& sphere) {
    const bool walkedLastStep = std::exchange(near.step, m_step) == m_step - 1;
    const Bounds bounds = BoundsOf(sphere);
    if (walkedLastStep && near.sphere.a == sphere.a && near.sphere.radius == sphere.radius &&
        !m_index.LoneTriggersChangedWithin(bounds)) {
        near.regionKept = false;
        return true;
    }
    near.sphere = sphere;
    near.sphereBounds = bounds;
    WalkRegionIfChanged(near, bounds, walkedLastStep);
    const btDbvtVolume query = Tree::QueryBox(bounds);
    near.triggers.clear();
    for (ColliderProxy* proxy : near.inRegion) {
        if (Tree::Touches(proxy->leaf->volume, query))
            near.triggers.push_back(proxy);
    }
    return false;
}

/// A moving character's region holds its own lone triggers too, whose leaves leave their room every few steps.
void TriggerTracker::WalkRegionIfChanged(NearCluster& near, const Bounds& bounds, bool walkedLastStep) {
    if (walkedLastStep && near.regionKept && near.balances == m_index.LoneTriggerBalances() &&
        Tree::QueryBox(near.region).Contain(Tree::QueryBox(bounds)) && !m_index.LoneTriggersChangedWithin(near.region))
        return;
    near.regionKept = true;
    near.region = {bounds.center, bounds.extents + Vector3::One() * k_searchMargin};
    near.inRegion.clear();
    m_index.ForEachLoneTrigger(near.region, LayerMask::All(),
                               [&](ColliderProxy& other) { near.inRegion.push_back(&other); });
    near.balances = m_index.LoneTriggerBalances();
}

/// As pairs of lone colliders at rest are, the pairs of a cluster and triggers that have not moved are kept. The
/// skeleton is still sampled where the search would have sampled it, and a bone that this moves calls for a search.
bool TriggerTracker::KeepPairs(TriggerCluster& cluster, const NearCluster& near) {
    const auto unmoved = [](std::span<ColliderProxy* const> proxies, std::span<const std::uint32_t> changes) {
        return std::ranges::equal(proxies, changes, [](const ColliderProxy* proxy, std::uint32_t then) {
            return !proxy->stale && proxy->boundsChanges == then;
        });
    };
    if (!unmoved(near.triggers, near.triggerChanges) || ColliderIndex::Membership(cluster) != near.membership)
        return false;
    // A search that sampled no bones read none of their shapes.
    if (near.posed) {
        ColliderIndex::PosedMembers(cluster);
        if (!unmoved(near.members, near.memberChanges))
            return false;
    }
    for (const auto& [member, other] : near.pairs)
        m_touches.Add(*member, *other);
    return true;
}

void TriggerTracker::SearchAnew(TriggerCluster& cluster, NearCluster& near) {
    near.pairs.clear();
    near.posed = false;
    near.searched = true;
    // Most triggers near a skeleton are on layers that none of its bones collides with, such as the character's own
    // reach for loot: those are passed over before the bones are read.
    const LayerMask reach = ReachOf(cluster);
    // A pair needs a side that listens, and most triggers that a skeleton's bones may enter are heard by nobody, nor
    // are the bones: the bones are then asked only whether they listen.
    std::optional<bool> membersHear;
    bool gathered = false;
    for (ColliderProxy* proxy : near.triggers) {
        if (!reach.Contains(proxy->Layer()))
            continue;
        const Facts other(*proxy);
        if (!other.hears) {
            if (!membersHear)
                membersHear = AnyHears(ColliderIndex::Members(cluster));
            if (!*membersHear)
                continue;
        }
        if (!std::exchange(gathered, true))
            GatherMembers(cluster);
        const auto matters = [&](const Facts& member) { return Matters(member, other); };
        if (std::ranges::none_of(m_members, matters))
            continue;
        // A level's boundary holds every character all the time, and must not have every skeleton sampled for it;
        // nor must a loot box's reach that a character passes by, which the sphere, holding the bones in every pose,
        // misses.
        const bool enclosed = Encloses(proxy->shape, near.sphere);
        if (!enclosed) {
            if (!Overlap(Shape{near.sphere}, proxy->shape))
                continue;
            if (!std::exchange(near.posed, true))
                ColliderIndex::PosedMembers(cluster);
        }
        const btDbvtVolume box = Tree::QueryBox(proxy->bounds);
        for (const Facts& member : m_members) {
            if (matters(member) &&
                (enclosed || Meet(*member.proxy, Tree::QueryBox(member.proxy->bounds), *proxy, box))) {
                m_touches.Add(*member.proxy, *proxy);
                near.pairs.emplace_back(member.proxy, proxy);
            }
        }
    }
    near.triggerChanges.clear();
    for (const ColliderProxy* proxy : near.triggers)
        near.triggerChanges.push_back(proxy->boundsChanges);
    near.membership = ColliderIndex::Membership(cluster);
    // Only a search that read the bones' shapes is bound to them. The room is made all the same, so that the first
    // such search of a match allocates nothing.
    const std::span<ColliderProxy* const> members = ColliderIndex::Members(cluster);
    if (!near.posed) {
        near.members.reserve(members.size());
        near.memberChanges.reserve(members.size());
        return;
    }
    near.members.assign(members.begin(), members.end());
    near.memberChanges.clear();
    for (const ColliderProxy* member : near.members)
        near.memberChanges.push_back(member->boundsChanges);
}

LayerMask TriggerTracker::ReachOf(const TriggerCluster& cluster) const {
    LayerMask reach;
    for (const ColliderProxy* member : ColliderIndex::Members(cluster))
        reach = reach | m_layers.MaskOf(member->Layer());
    return reach;
}

void TriggerTracker::GatherMembers(const TriggerCluster& cluster) {
    m_members.clear();
    for (ColliderProxy* member : ColliderIndex::Members(cluster))
        m_members.emplace_back(*member);
}

/// The clusters keep their places in the index from step to step: the place remembers where its search is kept.
TriggerTracker::NearCluster& TriggerTracker::NearClusterOf(const TriggerCluster& cluster, std::size_t index) {
    if (index < m_nearByIndex.size() && m_nearByIndex[index].first == &cluster)
        return *m_nearByIndex[index].second;
    NearCluster& near = m_nearClusters[&cluster];
    if (index >= m_nearByIndex.size())
        m_nearByIndex.resize(index + 1);
    m_nearByIndex[index] = {&cluster, &near};
    return near;
}

void TriggerTracker::ForgetGoneClusters() {
    const std::span<TriggerCluster* const> clusters = m_index.Clusters();
    if (m_nearClusters.size() <= clusters.size())
        return;
    m_nearByIndex.clear();
    std::erase_if(m_nearClusters,
                  [&](const auto& entry) { return std::ranges::find(clusters, entry.first) == clusters.end(); });
}

/// Most pairs asked of are of one body, or nobody listens to them; the caller has mostly asked of the layers already.
bool TriggerTracker::Matters(const ColliderProxy& a, const ColliderProxy& b) const {
    if (&a == &b || !(a.trigger || b.trigger))
        return false;
    const Rigidbody* body = a.body.Get();
    const bool aMobile = a.ofCharacter || body;
    const bool oneEntersTheOther = (a.trigger && b.IsMobile()) || (b.trigger && aMobile);
    return oneEntersTheOther && !(body && body == b.body.Get()) && (a.HearsTriggers() || b.HearsTriggers()) &&
           m_layers.Collide(a.Layer(), b.Layer());
}

/// The same rule, over what was read once.
bool TriggerTracker::Matters(const Facts& a, const Facts& b) const {
    const bool sameBody = a.body && a.body == b.body;
    const bool oneEntersTheOther = (a.trigger && b.mobile) || (b.trigger && a.mobile);
    return a.proxy != b.proxy && !sameBody && oneEntersTheOther && (a.hears || b.hears) &&
           m_layers.Collide(a.layer, b.layer);
}

} // namespace platform
