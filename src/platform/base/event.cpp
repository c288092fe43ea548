/*
 * Changes an event's handler list without disturbing raises in progress. Changes here go through
 * `Writable`, which copies the list first if a raise also holds it; reading needs no copy.
 */
#include "platform/base/event.h"

#include <algorithm>

namespace platform {

void EventBase::SharedHandlers::Free(Shared* shared) {
    delete shared;
}

void EventBase::Clear() {
    if (m_handlers)
        Writable().clear();
}

bool EventBase::HasHandlers() const {
    return m_handlers && std::ranges::any_of(*m_handlers, &Life::IsAlive, &Handler::owner);
}

void EventBase::Append(Handler handler) {
    // Much code never unsubscribes, so the dead are swept out before the list would grow.
    Handlers& handlers = Writable();
    // A push would reallocate now, so sweeping costs little more; if it frees room, the list does
    // not grow.
    if (handlers.size() == handlers.capacity())
        std::erase_if(handlers, [](const Handler& old) { return !old.owner.IsAlive(); });
    handlers.push_back(std::move(handler));
}

void EventBase::RemoveLast(Life owner, const void* object, const MethodBytes& method) {
    for (std::size_t i = m_handlers ? m_handlers->size() : 0; i-- > 0;) {
        const Handler& handler = (*m_handlers)[i];
        if (handler.owner == owner && handler.object == object && handler.method == method) {
            // Asked for only once a match is found, so a failed search copies nothing; the index
            // still fits because a copy keeps the order.
            Handlers& handlers = Writable();
            handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void EventBase::RemoveAllOf(Life owner) {
    if (m_handlers)
        std::erase_if(Writable(), [&](const Handler& handler) { return handler.owner == owner; });
}

EventBase::Handlers& EventBase::Writable() {
    if (!m_handlers)
        m_handlers = SharedHandlers::Make();
    else if (m_handlers.IsShared())
        m_handlers = SharedHandlers::Make(*m_handlers);
    return *m_handlers;
}

} // namespace platform
