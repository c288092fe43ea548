#include "platform/physics/internal/touch_list.h"

#include "platform/base/log.h"

namespace platform {

void TouchList::Forget(const ColliderProxy& proxy) {
    const auto holdsIt = [&](const Pair& pair) { return pair.older == &proxy || pair.newer == &proxy; };
    std::erase_if(m_touching, holdsIt);
    std::erase_if(m_found, holdsIt);
}

void TouchList::Commit(ColliderEvent onBegin, ColliderEvent onEnd) {
    SortFound();
    m_found.erase(std::ranges::unique(m_found, {}, &Pair::ids).begin(), m_found.end());
    m_notices.clear();
    // Most steps keep the same pairs, and raise nothing.
    if (!std::ranges::equal(m_found, m_touching, {}, &Pair::ids, &Pair::ids)) {
        if (onEnd)
            NoteMissing(m_touching, m_found, onEnd);
        NoteMissing(m_found, m_touching, onBegin);
    }
    m_touching.swap(m_found);
    m_found.clear();

    // A handler may switch off or destroy the colliders of the notices that follow.
    const auto isPresent = [](const Collider* collider) { return collider && ColliderProxy::Of(*collider).scene; };
    for (const Notice& notice : m_notices) {
        if (isPresent(notice.receiver) && isPresent(notice.other))
            RunLogged("A contact handler failed", [&] { ((*notice.receiver).*notice.event)(*notice.other); });
    }
}

/// Late in a match most of a step's pairs are those kept from the last step, found first and in their order: only
/// those after them are sorted, and then merged in. In a fight most are found anew.
void TouchList::SortFound() {
    const auto rest = std::ranges::is_sorted_until(m_found, {}, &Pair::ids);
    if (rest == m_found.end())
        return;
    if (rest - m_found.begin() < m_found.end() - rest) {
        std::ranges::sort(m_found, {}, &Pair::ids);
        return;
    }
    std::ranges::sort(rest, m_found.end(), {}, &Pair::ids);
    m_merged.clear();
    std::ranges::merge(m_found.begin(), rest, rest, m_found.end(), std::back_inserter(m_merged), {}, &Pair::ids,
                       &Pair::ids);
    m_found.swap(m_merged);
}

void TouchList::NoteMissing(const std::vector<Pair>& pairs, const std::vector<Pair>& from, ColliderEvent event) {
    auto other = from.begin();
    for (const Pair& pair : pairs) {
        while (other != from.end() && other->ids < pair.ids)
            ++other;
        if (other != from.end() && other->ids == pair.ids)
            continue;
        m_notices.push_back({event, &pair.older->collider, &pair.newer->collider});
        m_notices.push_back({event, &pair.newer->collider, &pair.older->collider});
    }
}

} // namespace platform
