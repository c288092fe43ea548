#include "platform/physics/internal/trigger_tracker.h"

#include "platform/physics/geometry/separation.h"

namespace platform {
namespace {

bool IsAtRest(const ColliderProxy& proxy) {
    return !proxy.moved && !proxy.cluster;
}

bool Encloses(const Shape& shape, const Capsule& sphere) {
    const auto* box = std::get_if<OrientedBox>(&shape);
    return box && Bounds{{}, box->halfSize - Vector3::One() * sphere.radius}.Contains(box->ToLocal(sphere.a));
}

} // namespace

void TriggerTracker::Step() {
    for (const TouchList::Pair& pair : m_touches.Pairs()) {
        if (IsAtRest(*pair.older) && IsAtRest(*pair.newer))
            m_touches.Add(*pair.older, *pair.newer);
    }
    for (ColliderProxy* proxy : m_index.Moved())
        SearchAround(*proxy);
    m_index.ForgetMoves();
    for (std::size_t i = 0; i < m_index.Clusters().size(); ++i)
        SearchAround(*m_index.Clusters()[i]);
    m_touches.Commit(&Collider::OnTriggerEnterEvent, &Collider::OnTriggerExitEvent);
}

void TriggerTracker::SearchAround(ColliderProxy& proxy) {
    const auto test = [&](ColliderProxy& other) {
        if (Matters(proxy, other) && Overlap(proxy.shape, other.shape))
            m_touches.Add(proxy, other);
    };
    m_index.ForEachLoneTrigger(proxy.bounds, LayerMask::All(), test);
    if (proxy.trigger)
        m_index.ForEachSolid(proxy.bounds, m_layers.MaskOf(proxy.Layer()), test);
}

void TriggerTracker::SearchAround(TriggerCluster& cluster) {
    const Capsule sphere = cluster.WorldSphere();
    m_nearCluster.clear();
    m_index.ForEachLoneTrigger(BoundsOf(sphere), LayerMask::All(),
                               [&](ColliderProxy& other) { m_nearCluster.push_back(&other); });
    for (ColliderProxy* other : m_nearCluster) {
        const auto matters = [&](const ColliderProxy* member) { return Matters(*member, *other); };
        if (std::ranges::none_of(ColliderIndex::Members(cluster), matters))
            continue;
        // A level's boundary holds every character all the time, and must not have every skeleton sampled for it.
        const bool enclosed = Encloses(other->shape, sphere);
        for (ColliderProxy* member :
             enclosed ? ColliderIndex::Members(cluster) : ColliderIndex::PosedMembers(cluster)) {
            if (matters(member) && (enclosed || Overlap(member->shape, other->shape)))
                m_touches.Add(*member, *other);
        }
    }
}

bool TriggerTracker::Matters(const ColliderProxy& a, const ColliderProxy& b) const {
    const bool sameBody = a.body && a.body.Get() == b.body.Get();
    const bool oneEntersTheOther = (a.trigger && b.IsMobile()) || (b.trigger && a.IsMobile());
    return &a != &b && !sameBody && oneEntersTheOther && m_layers.Collide(a.Layer(), b.Layer()) &&
           (a.HearsTriggers() || b.HearsTriggers());
}

} // namespace platform
