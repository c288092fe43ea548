#pragma once

#include "platform/physics/internal/collider_proxy.h"

namespace platform {

/// The pairs of colliders that touch, kept from step to step to tell when a touch begins and ends.
class TouchList {
public:
    using ColliderEvent = Event<Collider&> Collider::*;

    struct Pair {
        /// The older side's id above the newer's: pairs in the order of their ids, in one comparison.
        unsigned __int128 ids;
        ColliderProxy* older;
        ColliderProxy* newer;
    };

    /// As of the last `Commit`.
    const std::vector<Pair>& Pairs() const { return m_touching; }
    /// Reports a touch of the last step again in this one.
    void Keep(const Pair& pair) { m_found.push_back(pair); }
    /// Reports a touch of this step; twice is harmless.
    void Add(ColliderProxy& a, ColliderProxy& b) {
        m_found.push_back(a.id < b.id ? Pair{IdsOf(a, b), &a, &b} : Pair{IdsOf(b, a), &b, &a});
    }
    /// Drops a collider's pairs without an event.
    void Forget(const ColliderProxy& proxy);
    /// Ends the step and raises its events on both sides; `onEnd` may be null.
    void Commit(ColliderEvent onBegin, ColliderEvent onEnd);

private:
    struct Notice {
        ColliderEvent event;
        Ref<Collider> receiver;
        Ref<Collider> other;
    };

    static unsigned __int128 IdsOf(const ColliderProxy& older, const ColliderProxy& newer) {
        return static_cast<unsigned __int128>(older.id) << 64 | newer.id;
    }
    void SortFound();
    void NoteMissing(const std::vector<Pair>& pairs, const std::vector<Pair>& from, ColliderEvent event);

    std::vector<Pair> m_touching;
    std::vector<Pair> m_found;
    /// Room for sorting `m_found`.
    std::vector<Pair> m_merged;
    std::vector<Notice> m_notices;
};

} // namespace platform
